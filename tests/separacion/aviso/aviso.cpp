// A warning (an unused variable): the Release build refuses to compile it.
int aviso()
{
    int sin_usar = 0;
    return 1;
}
