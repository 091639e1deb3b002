// The test suites' precompiled header is built here and reused by every suite; the
// program itself is never run.
int main() { return 0; }
