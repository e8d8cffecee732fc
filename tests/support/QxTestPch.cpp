// Carries the precompiled header the test suites share; it runs nothing.
int main() { return 0; }
