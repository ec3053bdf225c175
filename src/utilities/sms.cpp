// Counters, recipients, templates and subscribed customers of the SMS window.
#include "utilities/sms.h"

namespace utilidades {

// Counts a message's characters and parts, cleans up recipient lists, and reads and writes the
// stored templates and customers' phones. The counting and list functions work on text alone, and
// cuenta_sms takes its length from largo_sms. The database functions need an open database and
// catch nothing, so its exceptions reach the caller.
int largo_sms(const QString &mensaje)
{
    int n = 0;
    // A CR LF pair gives one for each character and a lone LF gives two, so "a\nb" and "a\r\nb"
    // both count 4.
    for (int i = 0; i < mensaje.size(); ++i)
        n += (mensaje.at(i) == QLatin1Char('\n') && (i == 0 || mensaje.at(i - 1) != QLatin1Char('\r'))) ? 2 : 1;
    return n;
}

ContadoresSMS cuenta_sms(const QString &mensaje)
{
    ContadoresSMS c;
    const int l = largo_sms(mensaje);
    c.total = l;
    // Goes below zero past the limit; nothing is cut here.
    c.restantes_total = LargoMensajeSMS - l;
    if (l <= 160) {
        c.partes = 1;
        c.en_parte = l;
        c.restantes_parte = 160 - l;
        return c;
    }
    const int e = l - 160;
    // Rounds up: 313 characters leave e = 153, so 2 parts with the last one full; 314 give 3
    // parts, with 1 character in the third and 152 left.
    c.partes = 1 + e / 153 + (e % 153 ? 1 : 0);
    c.en_parte = e % 153 ? e % 153 : 153;
    c.restantes_parte = 153 - c.en_parte;
    return c;
}

QString solo_digitos(const QString &texto)
{
    QString s;
    for (const QChar ch : texto)
        if (ch.unicode() >= '0' && ch.unicode() <= '9')
            s.append(ch);
    return s;
}

QStringList lista_destinatarios(const QStringList &filas)
{
    QStringList lista;
    // {"", "600", "", "601"} becomes {"600", "", "601"}.
    for (const QString &f : filas)
        if (!lista.isEmpty() || !f.isEmpty())
            lista.append(f);
    return lista;
}

QStringList lee_plantillas(db::Database &d)
{
    QStringList t;
    db::Query q(d.shared_from_this(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                          .arg(db::quoted("Texto"), db::quoted("SMS"), db::quoted("Id")));
    while (q.next())
        t.append(q.value(0).toString());
    return t;
}

void guarda_plantilla(db::Database &d, const QString &texto)
{
    d.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(db::quoted("SMS"), db::quoted("Texto")), {texto});
}

bool elimina_plantilla(db::Database &d, const QString &texto)
{
    // Exact text: letter case and blanks count, whatever the column's collation.
    const QVariant id = d.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE BINARY ORDER BY %1 LIMIT 1")
                                     .arg(db::quoted("Id"), db::quoted("SMS"), db::quoted("Texto")),
                                 {texto});
    if (id.isNull())
        return false;
    // Deleting by Id removes one row even when several templates hold the same text.
    d.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db::quoted("SMS"), db::quoted("Id")), {id});
    return true;
}

QStringList telefonos_suscritos(db::Database &d)
{
    QStringList t;
    db::Query q(d.shared_from_this(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                                          .arg(db::quoted("Telefono 2"), db::quoted("Clientes"),
                                               db::quoted("Publicidad"), db::quoted("Codigo")),
                {true});
    while (q.next()) {
        const QString n = solo_digitos(q.value(0).toString());
        // Repeated numbers are kept, so two customers sharing a phone give two items.
        if (!n.isEmpty())
            t.append(n);
    }
    return t;
}

} // namespace utilidades
