// The floor of the start-up bench: a program that does nothing, linked with the same libraries as
// starlume, so that what the dynamic loader and the C++ runtime cost alone is measured.
int main() { return 0; }
