// Tessera: command line, settings, backend choice, the frame loop.
int main() { return 0; }
