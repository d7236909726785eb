# Sourced: the Wine settings every script and test uses.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
WINE=${WINE:-wine}
