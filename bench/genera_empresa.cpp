// genera_empresa --out FILE --size demo|large|N --seed S
// Writes a new company file full of synthetic data; the same seed always gives the same data.
#include "generador.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace {

// Prints the help and returns 2, so main can end with return uso() and a caller can tell bad
// arguments from the 1 given for a database error.
int uso()
{
    std::fprintf(stderr, "Uso: genera_empresa --out FICHERO --size demo|large|N --seed S\n"
                         "  demo   una empresa pequeña con un año de documentos\n"
                         "  large  100.000 clientes, 200.000 artículos y 1.000.000 de líneas de documentos\n"
                         "  N      1.000 N clientes, 2.000 N artículos y 10.000 N líneas (large es 100)\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString salida, tamano;
    unsigned semilla = 1;
    // semilla starts at a usable value, so a separate flag records whether --seed was given;
    // without it the program stops with the help.
    bool haySemilla = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        // Each option takes a value, so a last argument with nothing after it is rejected here,
        // and the ++i below stays inside the list.
        if (i + 1 >= args.size())
            return uso();
        if (a == QLatin1String("--out")) {
            salida = args[++i];
        } else if (a == QLatin1String("--size")) {
            tamano = args[++i];
        } else if (a == QLatin1String("--seed")) {
            bool ok = false;
            semilla = args[++i].toUInt(&ok);
            if (!ok)
                return uso();
            haySemilla = true;
        } else {
            return uso();
        }
    }
    if (salida.isEmpty() || tamano.isEmpty() || !haySemilla)
        return uso();

    generador::Tamano t;
    if (tamano == QLatin1String("demo")) {
        t = generador::Tamano::demo();
    } else if (tamano == QLatin1String("large")) {
        t = generador::Tamano::grande();
    } else {
        bool ok = false;
        const int n = tamano.toInt(&ok);
        // Accepts a whole number in 1..1000; at 1000, escala gives 1,000,000 customers and
        // 10,000,000 lines.
        if (!ok || n < 1 || n > 1000)
            return uso();
        t = generador::Tamano::escala(n);
    }

    QElapsedTimer reloj;
    reloj.start();
    try {
        generador::escribe_empresa(salida, t, semilla);
    } catch (const db::Error &e) {
        std::fprintf(stderr, "genera_empresa: %s\n", e.text().toLocal8Bit().constData());
        return 1;
    }
    // The counters belong to the run that has just ended, so they are read after escribe_empresa
    // has returned.
    const generador::Recuento r = generador::ultimo_recuento();
    std::printf("%s: %lld filas, %lld documentos, %lld líneas, %.1f MB, %.1f s\n",
                QFileInfo(salida).fileName().toLocal8Bit().constData(), r.filas, r.documentos, r.lineas,
                double(QFileInfo(salida).size()) / (1024.0 * 1024.0), double(reloj.elapsed()) / 1000.0);
    return 0;
}
