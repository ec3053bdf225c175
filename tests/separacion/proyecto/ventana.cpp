// A windows source of the check's cases.
int ventana() { return 0; }
