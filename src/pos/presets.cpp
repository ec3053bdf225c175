// The device models and their presets.
#include "pos/presets.h"

namespace tpv {

namespace {
// Holds the fixed tables of device models, ports and control codes, as plain functions without
// state. The modelos_ functions give the names to choose from, and the preset_ functions take such
// a name and return its port and codes, or nullopt for a name they do not know. Codes are matched
// to their setting names by position alone, so each list of values must keep the length and order
// of its list of keys.
QStringList lista(std::initializer_list<const char *> l)
{
    QStringList r;
    for (const char *t : l)
        r << QString::fromUtf8(t);
    return r;
}
} // namespace

// These names are the keys of preset_ticket, compared letter by letter. A model renamed or added
// here needs the same change there, or its preset is nullopt.
QStringList modelos_ticket()
{
    return lista({"Epson TM-U200", "Epson TM-U210", "Epson TM-U300", "Samsung SRP-250", "Samsung SRP-270", "BPM", "PosElite",
                  "Personalizado"});
}

QStringList modelos_cajon()
{
    return lista({"Impresora Epson", "Serie Epson", "Impresora Samsung", "Serie Samsung", "BPM (Gigant Line)", "IBM",
                  "Serie IGT", "Serie PosElite", "Personalizado"});
}

QStringList modelos_visor() { return lista({"Visor BPM 2 líneas", "Visor BPM 1 línea", "Personalizado"}); }

// "COM 1" is written with a blank and "LPT1" without; puerto_sin_serie compares the whole text, so
// the spelling matters.
QStringList puertos_ticket() { return lista({"LPT1", "LPT2", "COM 1", "COM 2", "COM 3", "COM 4", "COM 5", "COM 6"}); }

QStringList puertos_visor() { return lista({"COM 1", "COM 2", "COM 3", "COM 4", "COM 5", "COM 6"}); }

QStringList claves_codigos_ticket()
{
    return lista({"TicketInicioDatos", "TicketFinDatos", "TicketCortePapel", "TicketActivaGrande", "TicketQuitaGrande",
                  "TicketActivaColor", "TicketQuitaColor", "TicketActivaSubrayado", "TicketQuitaSubrayado"});
}

// Position i of the codes belongs to position i of claves_codigos_ticket: for "Epson TM-U200",
// "27,33,49" is at index 3 and so belongs to TicketActivaGrande. The first two groups of models
// differ only at index 2, TicketCortePapel.
std::optional<PresetTicket> preset_ticket(const QString &m)
{
    if (m == QLatin1String("Epson TM-U200") || m == QLatin1String("Epson TM-U210") || m == QLatin1String("Samsung SRP-250")
        || m == QLatin1String("Personalizado"))
        return PresetTicket{QStringLiteral("LPT1"),
                            lista({"", "", "", "27,33,49", "27,33,1", "27,114,1", "27,114,0", "27,33,129", "27,33,01"})};
    if (m == QLatin1String("Epson TM-U300") || m == QLatin1String("Samsung SRP-270"))
        return PresetTicket{QStringLiteral("LPT1"),
                            lista({"", "", "27,105", "27,33,49", "27,33,1", "27,114,1", "27,114,0", "27,33,129", "27,33,01"})};
    if (m == QLatin1String("BPM"))
        return PresetTicket{QStringLiteral("COM 1"), lista({"13", "", "", "14", "15", "19", "", "", ""})};
    if (m == QLatin1String("PosElite"))
        return PresetTicket{QStringLiteral("COM 1"),
                            lista({"27,64", "", "27,105", "27,33,49", "27,33,1", "27,114,1", "27,114,0", "", ""})};
    return std::nullopt;
}

std::optional<PresetCajon> preset_cajon(const QString &m)
{
    struct Fila {
        const char *modelo, *puerto, *apertura;
    };
    // Each name of modelos_cajon has its row here, and the first row with the name wins.
    static const Fila filas[] = {{"Impresora Epson", "LPT1", "27,112,48"},      {"Serie Epson", "COM 1", "27,112,48"},
                                 {"Impresora Samsung", "LPT1", "27,112,0,10,100"}, {"Serie Samsung", "COM 1", "0,0,0,0,0,0,0,0,0,0"},
                                 {"BPM (Gigant Line)", "COM 1", "27,81,48"},      {"IBM", "COM 1", "28,30,30,30,30"},
                                 {"Serie IGT", "COM 1", "127"},                   {"Serie PosElite", "COM 1", "27,112,0,60,240"},
                                 {"Personalizado", "LPT1", "27,112,48"}};
    for (const Fila &f : filas)
        if (m == QString::fromUtf8(f.modelo))
            return PresetCajon{QString::fromUtf8(f.puerto), QString::fromUtf8(f.apertura)};
    return std::nullopt;
}

QStringList claves_visor()
{
    return lista({"VisorInicioDatos", "VisorFinDatos", "VisorBorrado", "VisorJuegoCaracteres", "VisorNumLineas",
                  "VisorCaracteresLinea", "VisorPosicionar1", "VisorPosicionar2"});
}

// The values follow claves_visor: index 4 is VisorNumLineas and index 5 VisorCaracteresLinea, so
// the two BPM displays are 2 lines of 20 and 1 line of 16.
std::optional<PresetVisor> preset_visor(const QString &m)
{
    // The name with an accent is a QStringLiteral because QLatin1String would read its UTF-8 bytes
    // one by one and never match.
    if (m == QStringLiteral("Visor BPM 2 líneas") || m == QLatin1String("Personalizado"))
        return PresetVisor{QStringLiteral("COM 2"), lista({"4,1", "23", "67,49,88", "73,55", "2", "20", "80,49", "80,69"})};
    if (m == QStringLiteral("Visor BPM 1 línea"))
        return PresetVisor{QStringLiteral("COM 2"), lista({"4,1", "23", "67,49,88", "73,55", "1", "16", "80,49", ""})};
    return std::nullopt;
}

// Compares the exact text, so any other port name is taken as one with serial settings.
bool puerto_sin_serie(const QString &p)
{
    return p == QLatin1String("LPT1") || p == QLatin1String("LPT2") || p == QLatin1String("Impresora");
}

} // namespace tpv
