// Placeholder until the value file generator lands.
int main() { return 0; }
