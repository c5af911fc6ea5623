// A WebView2Loader.dll that exports nothing the host needs.
extern "C" __declspec(dllexport) int CreateCoreWebView2Environment() { return 0; }
