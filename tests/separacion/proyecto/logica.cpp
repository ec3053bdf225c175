// A logic source of the check's cases.
int logica() { return 0; }
