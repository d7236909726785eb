# Sourced: the Wine settings every script and test uses.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
WINE=${WINE:-wine}
# Wine maps Windows file names to Unix ones in the locale's character set:
# without a UTF-8 one, a name with a letter outside ASCII cannot be made.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
  *UTF-8*|*utf-8*|*UTF8*|*utf8*) ;;
  *) export LC_ALL=C.UTF-8 ;;
esac
