// Placeholder entry until the agent runtime lands.
int main() { return 0; }
