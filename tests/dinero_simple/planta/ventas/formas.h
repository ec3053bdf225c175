// A row of the planted tree: an amount kept in a single by mistake beside one kept whole.
struct Fila {
    float importe = 0;
    double total = 0;
};
