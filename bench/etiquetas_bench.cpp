// A run of 1,000 article labels to PDF (model 2: an EAN-13 or Code 39, the reference, the
// description and the price with VAT), as the article labels window prints its list, beside
// plain SQLite reading the same rows and a painter drawing the same sheet: on a company of those
// 1,000 articles, and on the large company (VANTORESCA_ETIQUETAS_BENCH_ESCALA=1000 for 10x).
#include "articles/codigo_barras.h"
#include "empresa_bench.h"
#include "generador.h"
#include "par_bench.h"
#include "reports/etiquetas.h"
#include "services/globales.h"
#include "services/impresora_aplicacion.h"
#include "shell/actualizaciones.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>

using namespace informes;

namespace {

constexpr int kEtiquetas = 1000;

QTemporaryDir *g_salida = nullptr;

// A company the labels are printed from: its file, the floor's connection to it and the
// references of the run.
struct Empresa {
    QString ruta;
    sqlite3 *plano = nullptr;
    QStringList codigos;
};
Empresa g_pequena, g_grande;

void usa(Empresa &e)
{
    if (db::sharedOpen() && db::sharedFile() != e.ruta)
        db::closeShared();
    db::setSharedFile(e.ruta);
    if (!e.plano)
        sqlite3_open_v2(QFile::encodeName(e.ruta).constData(), &e.plano, SQLITE_OPEN_READONLY, nullptr);
}

void prepara()
{
    if (!primera_empresa_bench(g_salida))
        return;
    g_pequena.ruta = db::sharedFile();
    auto d = db::shared();
    d->begin();
    d->execute(QStringLiteral("INSERT INTO \"Tipos de Impuestos\" (\"Codigo\", \"IVA\") VALUES (1, 21)"));
    for (int i = 0; i < kEtiquetas; ++i) {
        // Half the references are whole EAN-13 codes, a quarter list one as their barcode, a quarter
        // get the Code 39 of the reference.
        const QString ref = i % 2 ? QStringLiteral("A%1").arg(i) : digitos_ean13(QStringLiteral("84%1").arg(1000000000 + i));
        d->execute(QStringLiteral("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"PVP 1\", \"Tipo Impuesto\") "
                                  "VALUES (?, ?, ?, 1)"),
                   {ref, QStringLiteral("Artículo número %1").arg(i), 1 + (i * 37 % 9999) / 100.0});
        if (i % 4 == 1)
            d->execute(QStringLiteral("INSERT INTO \"Articulos por Codigos de Barras\" (\"Articulo\", \"Codigo Barras\") VALUES (?, ?)"),
                       {ref, digitos_ean13(QStringLiteral("841234567890"))});
        g_pequena.codigos << ref;
    }
    d->commit();
    servicios::impresion_prueba::salida_pdf(g_salida->filePath(QStringLiteral("etiquetas.pdf")));
}

// The large company, kept in the file VANTORESCA_ETIQUETAS_BENCH_FILE names (built when missing)
// and opened as the program opens it; its run takes 1,000 articles spread over the table, half of them among those with barcodes.
void prepara_grande()
{
    prepara();
    if (!g_grande.ruta.isEmpty())
        return;
    const int escala = qEnvironmentVariableIsSet("VANTORESCA_ETIQUETAS_BENCH_ESCALA")
                           ? qEnvironmentVariableIntValue("VANTORESCA_ETIQUETAS_BENCH_ESCALA")
                           : 100;
    g_grande.ruta = g_salida->filePath(QStringLiteral("02.MDB"));
    empresa_guardada_bench(g_grande.ruta, "VANTORESCA_ETIQUETAS_BENCH_FILE", [&](const QString &r) {
        generador::escribe_empresa(r, generador::Tamano::escala(escala), 1);
    });
    usa(g_grande);
    // The indexes the opening adds to a company made before them.
    shell::asegura_indices(*db::shared());
    for (const char *sql : {"SELECT \"Referencia\" FROM \"Articulos\" WHERE rowid % (SELECT count(*) / 500 FROM \"Articulos\") = 0 "
                            "ORDER BY rowid LIMIT 500",
                            "SELECT DISTINCT \"Articulo\" FROM \"Articulos por Codigos de Barras\" "
                            "WHERE rowid % (SELECT count(*) / 500 FROM \"Articulos por Codigos de Barras\") = 0 LIMIT 500"}) {
        sqlite3_stmt *s = prepara_plano(g_grande.plano, sql);
        while (sqlite3_step(s) == SQLITE_ROW)
            g_grande.codigos << texto_plano(s, 0);
        sqlite3_finalize(s);
    }
    std::fprintf(stderr, "%lld etiquetas en la empresa grande\n", qlonglong(g_grande.codigos.size()));
}

// ---- the floor: the same rows read with plain SQLite and the same sheet drawn ----

// The bars of a module string ("1" bar) from x, each run of bars one rectangle, over its ground.
void barras(QPainter &p, double x, double y, double alto, const QString &modulos, int silencio)
{
    p.fillRect(QRectF(x, y, (modulos.size() + 2 * silencio) * 20.0, alto), Qt::white);
    for (qsizetype i = 0; i < modulos.size();) {
        qsizetype fin = i;
        while (fin < modulos.size() && modulos.at(fin) == QLatin1Char('1'))
            ++fin;
        if (fin > i)
            p.fillRect(QRectF(x + (silencio + i) * 20.0, y, (fin - i) * 20.0, alto), Qt::black);
        i = fin + 1;
    }
}

void suelo(const Empresa &e, const QString &ruta)
{
    sqlite3_stmt *art = prepara_plano(e.plano, "SELECT \"Descripcion\", \"PVP 1\", \"Tipo Impuesto\" FROM \"Articulos\" "
                                               "WHERE \"Referencia\" = ? LIMIT 1");
    sqlite3_stmt *iva = prepara_plano(e.plano, "SELECT \"IVA\" FROM \"Tipos de Impuestos\" WHERE \"Codigo\" = ? LIMIT 1");
    sqlite3_stmt *cod = prepara_plano(e.plano, "SELECT \"Codigo Barras\" FROM \"Articulos por Codigos de Barras\" "
                                               "WHERE \"Articulo\" = ? ORDER BY \"Codigo Barras\"");
    const HojaEtiquetas h = lee_hoja_etiquetas(true);
    CursorEtiquetas c{1, 1, etiquetas_por_fila(), etiquetas_por_columna()};
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageLayout(servicios::impresora_aplicacion().pageLayout());
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(ruta);
    QPainter p(&impresora);
    const double escala = impresora.resolution() / 1440.0;
    p.scale(escala, escala);
    QFont f(h.fuente);
    f.setPixelSize(h.tamano * 20);
    p.setFont(f);
    const double H = h.tamano * 20.0, G = std::floor(H / 5);
    bool pendiente = false;
    for (const QString &codigo : e.codigos) {
        if (pendiente) {
            impresora.newPage();
            p.resetTransform();
            p.scale(escala, escala);
            pendiente = false;
        }
        const QByteArray ref = codigo.toUtf8();
        sqlite3_bind_text(art, 1, ref.constData(), int(ref.size()), SQLITE_STATIC);
        QString descripcion;
        double pvp = 0;
        qint64 tipo = 0;
        if (sqlite3_step(art) == SQLITE_ROW) {
            descripcion = texto_plano(art, 0);
            pvp = sqlite3_column_double(art, 1);
            tipo = sqlite3_column_int64(art, 2);
        }
        sqlite3_reset(art);
        sqlite3_bind_int64(iva, 1, tipo);
        const double cuota = sqlite3_step(iva) == SQLITE_ROW ? sqlite3_column_double(iva, 0) : 0;
        sqlite3_reset(iva);
        const QString precio = QString::number(float(pvp + pvp * cuota / 100), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        sqlite3_bind_text(cod, 1, ref.constData(), int(ref.size()), SQLITE_STATIC);
        QStringList listados;
        while (sqlite3_step(cod) == SQLITE_ROW)
            listados << texto_plano(cod, 0);
        sqlite3_reset(cod);
        const double x0 = ((c.columna - 1) * h.ancho + h.margen_izquierdo + h.margen_eti_izquierdo) * TwipsPorMm;
        const double y0 = ((c.fila - 1) * h.alto + h.margen_superior + h.margen_eti_superior) * TwipsPorMm;
        const double ylim = ((c.fila - 1) * h.alto + h.margen_superior + h.alto - h.margen_eti_inferior) * TwipsPorMm;
        const QString ean = ean13_etiqueta(codigo, listados);
        if (ean.isEmpty())
            barras(p, x0, y0, 645, articulos::modulos_code39(codigo), 0);
        else
            barras(p, x0, y0, 645, modulos_ean13(ean), 11);
        double y = y0 + 645 + G;
        for (const QString &linea : {QStringLiteral("Ref: ") + codigo, descripcion, QStringLiteral("PVP: ") + precio}) {
            if (y + H >= ylim)
                break;
            p.drawText(QRectF(x0, y, 1e6, H * 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, linea);
            y += H + G;
        }
        pendiente = c.avanza();
    }
    p.end();
    sqlite3_finalize(art);
    sqlite3_finalize(iva);
    sqlite3_finalize(cod);
}

void etiquetas(benchmark::State &state, Empresa &e)
{
    usa(e);
    const QString ruta_suelo = g_salida->filePath(QStringLiteral("suelo.pdf"));
    const OpcionesEtiquetaArticulo o;
    mide_par(
        state,
        [&](long long) {
            lee_hoja_etiquetas(true);
            CursorEtiquetas c{1, 1, etiquetas_por_fila(), etiquetas_por_columna()};
            PliegoEtiquetas pliego;
            for (const QString &codigo : e.codigos)
                imprime_etiquetas(pliego, c, 1, [&](QPainter &p, int f, int col) { imprime_etiqueta_articulo(p, o, codigo, f, col); });
            pliego.termina();
        },
        [&](long long) { suelo(e, ruta_suelo); });
}

void BM_EtiquetasArticulos(benchmark::State &state)
{
    prepara();
    etiquetas(state, g_pequena);
}
BENCHMARK(BM_EtiquetasArticulos)->Unit(benchmark::kMillisecond);

void BM_EtiquetasEmpresaGrande(benchmark::State &state)
{
    prepara_grande();
    etiquetas(state, g_grande);
}
BENCHMARK(BM_EtiquetasEmpresaGrande)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return corre_pares_app<QApplication>(argc, argv); }
