// Linked with every object of one subsystem's library and only the libraries that subsystem
// declares it builds on: a call into a subsystem above it leaves a symbol undefined, and the
// build fails. Never run.
int main() {
    return 0;
}
