// The program's entry point; the run itself is built in control/.
int main() { return 0; }
