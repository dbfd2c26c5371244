#include <cstdio>
int main() { std::puts("quillspark"); return 0; }
