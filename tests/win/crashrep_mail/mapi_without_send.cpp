// A "mapi32.dll" that loads but has no MAPISendMail.
extern "C" __declspec(dllexport) int MAPIUnrelated() { return 0; }
