// Placeholder until the engine's command line lands.
int main() { return 0; }
