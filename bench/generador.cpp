// The synthetic company: everything is made in memory first (so that a document can name the
// one made from it), then written table by table with prepared statements in one transaction.
#include "generador.h"

#include "calculations/totales_nucleo.h"

#include "platform/db/cursor.h"
#include "schema/formatos_programa.h"
#include "schema/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>


#include <algorithm>
#include <deque>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace generador {

namespace {

constexpr int kUltimoAno = 2024;      // the documents end on 31-12 of this year
// This code is also the row's position in m_clientes, where code and index are equal. Draws of an
// ordinary customer therefore start at 1, and the writers test for 0 to leave the bank columns
// blank.
constexpr int kClienteVarios = 0;     // the counter and card customer

// Counts of the run in progress: Insercion adds the rows, the document writers add headers and
// lines, genera_empresa sets it back to zero and ultimo_recuento hands it out. It describes one
// run at a time.
Recuento g_recuento;

QString u(const char *s) { return QString::fromUtf8(s); }

// ---- random choices, the same on every platform for one seed ----

class Azar {
public:
    // One seed fixes the whole sequence. The helpers below work on the raw output of the
    // generator, because the standard leaves the algorithm of its distribution classes to each
    // library, and the same seed could then give other data elsewhere.
    explicit Azar(unsigned seed) : m_gen(seed) {}
    // Both ends are included: entre(1, 6) takes the output modulo 6, which is 0..5, and adds 1. b
    // must not be below a; with b equal to a - 1 the modulus would be zero.
    int entre(int a, int b) { return a + int(m_gen() % quint32(b - a + 1)); }   // a..b
    // Divides a 32-bit output by 2 to the 32nd, so 1 is never reached. One call uses up one value
    // of the sequence.
    double real() { return m_gen() / 4294967296.0; }                              // [0, 1)
    // With p = 0 it is never true and with p = 1 always, since real() stays below 1. Even then it
    // uses up one value, so removing a call with a fixed result still shifts the data that
    // follows.
    bool prob(double p) { return real() < p; }
    double entre_real(double a, double b) { return a + (b - a) * real(); }
    // Also accepts a braced list, such as de({0, 0, 0, 2, 7}), where repeating a value raises its
    // chance. The reference then points into a temporary that ends with the full expression, so
    // the result has to be copied at once, as the callers do.
    template <class T, size_t N> const T &de(const T (&a)[N]) { return a[entre(0, int(N) - 1)]; }
    // The vector must hold something: with size 0 the call would become entre(0, -1), whose
    // modulus is zero. Callers with a list that may be empty test it first.
    template <class T> const T &de(const std::vector<T> &v) { return v[size_t(entre(0, int(v.size()) - 1))]; }
    // Skewed towards the first elements: a few articles sell much more than the rest.
    int sesgado(int n) { const double r = real(); return std::min(n - 1, int(n * r * r)); }

private:
    // The single source of chance. Adding, dropping or reordering one draw anywhere changes the
    // data made after it, so the order of the calls is part of what a seed means.
    std::mt19937 m_gen;
};

// Rounds to the given decimals, halves away from zero: 7.126 becomes 712.6, then 713, then 7.13.
// Money passes through here before it is stored or added up, so that amounts written in different
// tables agree to the cent.
double redondea(double x, int decimales = 2)
{
    const double f = std::pow(10.0, decimales);
    return std::round(x * f) / f;
}

// Day-first text for descriptions and for the notes in Anotaciones; the date columns of documents
// are given the QDate itself.
QString fecha_texto(const QDate &d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

// Turns minutes since midnight into a time on 30-12-1899, day zero of the OLE date format: 510
// gives 8:30 on that day. minutos must stay in 0..1439, as 1440 would ask for hour 24, which is
// not a valid QTime. UTC keeps a local offset from moving the hour.
QDateTime hora_del_dia(int minutos)
{
    return QDateTime(QDate(1899, 12, 30), QTime(minutos / 60, minutos % 60), QTimeZone::utc());
}

// Seven digits with leading zeros, so that numbers have one width in texts. A number from year 24,
// like 2400017, is already that long; one from a year ending in 09, like 900012, would become
// 0900012.
QString numero7(qint32 n) { return QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0')); }

// ---- pools of Spanish data ----

const char *const kNombresH[] = {"Antonio", "José", "Manuel", "Francisco", "David", "Juan", "Javier", "Daniel",
                                 "Carlos", "Jesús", "Alejandro", "Miguel", "Rafael", "Pablo", "Pedro", "Ángel",
                                 "Sergio", "Fernando", "Jorge", "Luis", "Alberto", "Álvaro", "Adrián", "Raúl",
                                 "Enrique", "Vicente", "Ramón", "Andrés", "Joaquín", "Salvador", "Iván", "Rubén"};
const char *const kNombresM[] = {"María", "Carmen", "Ana", "Isabel", "Laura", "Cristina", "Marta", "Lucía",
                                 "Pilar", "Elena", "Rosa", "Paula", "Raquel", "Sara", "Beatriz", "Silvia",
                                 "Nuria", "Patricia", "Rocío", "Mercedes", "Teresa", "Amparo", "Inmaculada", "Eva",
                                 "Sonia", "Alicia", "Irene", "Andrea", "Julia", "Montserrat", "Victoria", "Lorena"};
const char *const kApellidos[] = {
    "García", "Rodríguez", "González", "Fernández", "López", "Martínez", "Sánchez", "Pérez", "Gómez", "Martín",
    "Jiménez", "Ruiz", "Hernández", "Díaz", "Moreno", "Muñoz", "Álvarez", "Romero", "Alonso", "Gutiérrez",
    "Navarro", "Torres", "Domínguez", "Vázquez", "Ramos", "Gil", "Ramírez", "Serrano", "Blanco", "Molina",
    "Morales", "Suárez", "Ortega", "Delgado", "Castro", "Ortiz", "Rubio", "Marín", "Sanz", "Núñez",
    "Iglesias", "Medina", "Garrido", "Cortés", "Castillo", "Santos", "Lozano", "Guerrero", "Cano", "Prieto",
    "Méndez", "Cruz", "Calvo", "Gallego", "Vidal", "León", "Márquez", "Herrera", "Peña", "Flores",
    "Cabrera", "Campos", "Vega", "Fuentes", "Carrasco", "Diez", "Caballero", "Reyes", "Nieto", "Aguilar",
    "Pascual", "Santana", "Herrero", "Lorenzo", "Montero", "Hidalgo", "Giménez", "Ibáñez", "Ferrer", "Durán",
    "Soler", "Llorens", "Ribera", "Boix", "Climent", "Catalá", "Mas", "Sempere", "Belda", "Ferrando"};
const char *const kLugares[] = {"El Puerto", "La Plaza", "Los Naranjos", "San Miguel", "La Alameda", "El Molino",
                                "Mediterráneo", "Levante", "La Huerta", "Sol y Mar", "Las Palmeras", "El Faro",
                                "Santa Ana", "La Torre", "El Pilar", "La Marina", "El Carmen", "Los Olivos"};
const char *const kCalles[] = {
    "Calle Mayor", "Avenida de la Constitución", "Calle Real", "Plaza de España", "Calle San Vicente",
    "Avenida del Puerto", "Calle Colón", "Calle de la Paz", "Camino Real", "Calle del Mar", "Calle Sol",
    "Calle Cervantes", "Calle Goya", "Avenida Blasco Ibáñez", "Calle Sorolla", "Gran Vía", "Paseo de la Alameda",
    "Calle Doctor Fleming", "Avenida de Aragón", "Calle Industria", "Calle Ramón y Cajal", "Calle Jaime I",
    "Avenida Juan Carlos I", "Calle Los Almendros", "Calle Luis Vives", "Calle Santa María", "Calle Hernán Cortés",
    "Avenida de Francia", "Calle Pintor Velázquez", "Calle Doctor Peset", "Calle San Francisco", "Calle Valencia"};
const char *const kPoligonos[] = {"Pol. Ind. Fuente del Jarro", "Pol. Ind. El Oliveral", "Pol. Ind. Vara de Quart",
                                  "Pol. Ind. La Mina", "Pol. Ind. Els Mollons", "Pol. Ind. Sepes"};
const char *const kDominios[] = {"gmail.com", "hotmail.com", "yahoo.es", "outlook.es", "telefonica.net"};
const char *const kTransportistas[] = {"SEUR", "MRW", "Nacex", "Correos Express", "GLS", "Medios propios"};
const char *const kColores[] = {"Blanco", "Inox", "Negro", "Gris", "Plata", "Blanco/Inox"};

// A town and what an address there needs. zona is a position in kZonas. prefijo may have two or
// three digits, as telefono() fills up the rest. cp is a number, so a code that starts with zero
// loses it: Alicante has 3001.
struct Poblacion {
    const char *nombre;
    const char *provincia;
    int cp;          // first postal code of the town
    int variantes;   // postal codes in use from cp on
    const char *prefijo;
    int zona;
};

// The first entries are the company's own area.
const Poblacion kPoblaciones[] = {
    {"Valencia", "Valencia", 46001, 25, "96", 1}, {"Torrent", "Valencia", 46900, 2, "96", 2},
    {"Paterna", "Valencia", 46980, 2, "96", 2}, {"Burjassot", "Valencia", 46100, 1, "96", 2},
    {"Mislata", "Valencia", 46920, 1, "96", 2}, {"Manises", "Valencia", 46940, 1, "96", 2},
    {"Aldaia", "Valencia", 46960, 1, "96", 2}, {"Alboraya", "Valencia", 46120, 1, "96", 2},
    {"Catarroja", "Valencia", 46470, 1, "96", 2}, {"Sagunto", "Valencia", 46500, 2, "96", 3},
    {"Llíria", "Valencia", 46160, 1, "96", 3}, {"Bétera", "Valencia", 46117, 1, "96", 3},
    {"Alzira", "Valencia", 46600, 1, "96", 4}, {"Sueca", "Valencia", 46410, 1, "96", 4},
    {"Algemesí", "Valencia", 46680, 1, "96", 4}, {"Gandia", "Valencia", 46700, 3, "96", 5},
    {"Oliva", "Valencia", 46780, 1, "96", 5}, {"Xàtiva", "Valencia", 46800, 1, "96", 6},
    {"Ontinyent", "Valencia", 46870, 1, "96", 6},
    {"Alicante", "Alicante", 3001, 16, "965", 7}, {"Elche", "Alicante", 3201, 8, "966", 7},
    {"Benidorm", "Alicante", 3501, 3, "966", 7}, {"Castellón de la Plana", "Castellón", 12001, 6, "964", 8},
    {"Vila-real", "Castellón", 12540, 1, "964", 8}, {"Barcelona", "Barcelona", 8001, 40, "93", 9},
    {"Sabadell", "Barcelona", 8201, 8, "93", 9}, {"Tarragona", "Tarragona", 43001, 7, "977", 9},
    {"Girona", "Girona", 17001, 7, "972", 9}, {"Lleida", "Lleida", 25001, 8, "973", 9},
    {"Madrid", "Madrid", 28001, 50, "91", 10}, {"Getafe", "Madrid", 28901, 7, "91", 10},
    {"Alcalá de Henares", "Madrid", 28801, 6, "91", 10}, {"Sevilla", "Sevilla", 41001, 20, "95", 11},
    {"Málaga", "Málaga", 29001, 18, "95", 11}, {"Córdoba", "Córdoba", 14001, 14, "957", 11},
    {"Granada", "Granada", 18001, 14, "958", 11}, {"Almería", "Almería", 4001, 9, "950", 11},
    {"Zaragoza", "Zaragoza", 50001, 18, "976", 12}, {"Murcia", "Murcia", 30001, 12, "968", 13},
    {"Cartagena", "Murcia", 30201, 4, "968", 13}, {"Albacete", "Albacete", 2001, 6, "967", 14},
    {"Toledo", "Toledo", 45001, 7, "925", 14}, {"Cuenca", "Cuenca", 16001, 4, "969", 14},
    {"Valladolid", "Valladolid", 47001, 14, "983", 15}, {"Burgos", "Burgos", 9001, 7, "947", 15},
    {"Salamanca", "Salamanca", 37001, 8, "923", 15}, {"León", "León", 24001, 9, "987", 15},
    {"Bilbao", "Vizcaya", 48001, 15, "94", 16}, {"San Sebastián", "Guipúzcoa", 20001, 17, "943", 16},
    {"Pamplona", "Navarra", 31001, 15, "948", 16}, {"Vitoria-Gasteiz", "Álava", 1001, 15, "945", 16},
    {"A Coruña", "A Coruña", 15001, 11, "981", 17}, {"Vigo", "Pontevedra", 36201, 13, "986", 17},
    {"Oviedo", "Asturias", 33001, 13, "985", 17}, {"Gijón", "Asturias", 33201, 13, "985", 17},
    {"Las Palmas de Gran Canaria", "Las Palmas", 35001, 19, "928", 18},
    {"Santa Cruz de Tenerife", "Santa Cruz de Tenerife", 38001, 10, "922", 18},
    {"Palma", "Illes Balears", 7001, 15, "971", 18}, {"Badajoz", "Badajoz", 6001, 11, "924", 19},
    {"Cáceres", "Cáceres", 10001, 5, "927", 19}, {"Santander", "Cantabria", 39001, 12, "942", 20},
    {"Logroño", "La Rioja", 26001, 9, "941", 20},
};
// Number of entries at the head of kPoblaciones that count as local, all of them in the province
// of Valencia. poblacion() splits the table here, so adding or removing a town among them means
// changing this figure too.
constexpr int kPoblacionesLocales = 19;

// The position is the zone code that escribe_maestros writes and that the zona of each town refers
// to, 0 to 20. A name put in the middle would move the towns after it to another zone.
const char *const kZonas[] = {"Sin Zona", "Valencia Ciudad", "L'Horta", "Camp de Túria", "La Ribera", "La Safor",
                              "La Costera y la Vall d'Albaida", "Alicante", "Castellón", "Cataluña", "Madrid",
                              "Andalucía", "Aragón", "Región de Murcia", "Castilla-La Mancha", "Castilla y León",
                              "País Vasco y Navarra", "Galicia y Asturias", "Canarias y Baleares", "Extremadura",
                              "Cantabria y La Rioja"};

// entidad is text because its leading zeros count, as in 0049: the check digits and the account
// number need exactly four digits here.
struct Banco {
    const char *entidad;
    const char *nombre;
    const char *bic;
};
const Banco kBancos[] = {
    {"2100", "CaixaBank, S.A.", "CAIXESBBXXX"}, {"0049", "Banco Santander, S.A.", "BSCHESMMXXX"},
    {"0182", "Banco Bilbao Vizcaya Argentaria, S.A.", "BBVAESMMXXX"}, {"0081", "Banco de Sabadell, S.A.", "BSABESBBXXX"},
    {"3058", "Cajamar Caja Rural, S.C.C.", "CCRIES2AXXX"}, {"0128", "Bankinter, S.A.", "BKBKESMMXXX"},
    {"2085", "Ibercaja Banco, S.A.", "CAZRES2ZXXX"}, {"2103", "Unicaja Banco, S.A.", "UCJAES2MXXX"},
    {"3035", "Caja Laboral Popular, C.C.", "CLPEES2MXXX"},
};

struct Producto {
    const char *nombre;
    double coste;   // typical unit cost; brands and sizes vary it
};

// A family of articles. Its position in familias() plus one is the family code in the database. An
// article takes one of productos and one of medidas independently, so each size in the list should
// make sense for each product of the family.
struct Familia {
    const char *prefijo;
    const char *nombre;
    std::vector<Producto> productos;
    std::vector<const char *> medidas;
};

// Built on the first call and shared from then on. The order is fixed by other code:
// genera_articulos singles out positions 5, 7 and 8 for cable by the metre and for offers, and
// kTiposMaquina points at families by position. New families belong at the end.
const std::vector<Familia> &familias()
{
    static const std::vector<Familia> f = {
        {"LAV", "Recambios de Lavado",
         {{"Bomba de desagüe", 18}, {"Resistencia", 22}, {"Junta de puerta", 25}, {"Motor", 110},
          {"Programador", 75}, {"Electroválvula", 12}, {"Correa", 8}, {"Amortiguador", 9}, {"Rodamiento", 6},
          {"Filtro", 4}, {"Presostato", 14}, {"Tarjeta electrónica", 85}},
         {"5 kg", "7 kg", "8 kg", "9 kg", "30 W", "2000 W", "1200 rpm", "1400 rpm"}},
        {"FRI", "Recambios de Frío",
         {{"Termostato", 16}, {"Compresor", 140}, {"Ventilador", 19}, {"Relé de arranque", 7},
          {"Junta magnética", 28}, {"Filtro deshidratador", 5}, {"Sonda de temperatura", 6},
          {"Evaporador", 65}, {"Condensador", 55}, {"Gas refrigerante R600a", 12}},
         {"1/5 CV", "1/4 CV", "1/3 CV", "220 V", "300 l", "400 l", "NTC 5K"}},
        {"CLI", "Climatización",
         {{"Split de pared", 320}, {"Unidad exterior", 450}, {"Mando a distancia", 18},
          {"Soporte de pared", 14}, {"Tubería frigorífica", 9}, {"Bomba de condensados", 45},
          {"Filtro de aire", 7}, {"Gas R32", 60}, {"Condensador de arranque", 11}, {"Placa de control", 95}},
         {"2.500 frig.", "3.000 frig.", "4.500 frig.", "1/4\"-3/8\"", "1/4\"-1/2\"", "5 m", "10 kg"}},
        {"CAL", "Calefacción y Calderas",
         {{"Caldera de condensación", 950}, {"Termopar", 9}, {"Válvula de gas", 85}, {"Intercambiador", 120},
          {"Vaso de expansión", 28}, {"Quemador", 140}, {"Electrodo de encendido", 8},
          {"Termostato ambiente", 35}, {"Radiador de aluminio", 60}, {"Purgador", 3}},
         {"24 kW", "28 kW", "35 kW", "8 l", "12 l", "600 mm", "10 elementos"}},
        {"FON", "Fontanería",
         {{"Grifo monomando", 38}, {"Latiguillo flexible", 3}, {"Válvula de esfera", 6},
          {"Codo de cobre", 1.2}, {"Manguito", 1.5}, {"Sifón", 5}, {"Tubo multicapa", 2.5},
          {"Llave de paso", 7}, {"Cartucho cerámico", 9}, {"Racor", 1.8}},
         {"1/2\"", "3/4\"", "1\"", "15 mm", "22 mm", "30 cm", "40 cm"}},
        {"ELE", "Material Eléctrico",
         {{"Cable flexible", 0.6}, {"Interruptor", 3}, {"Enchufe schuko", 2.5}, {"Diferencial", 28},
          {"Magnetotérmico", 9}, {"Caja de empalmes", 1.5}, {"Regleta", 6}, {"Bombilla LED", 2.5},
          {"Tubo corrugado", 0.4}, {"Contactor", 22}},
         {"1,5 mm2", "2,5 mm2", "16 A", "25 A", "40 A", "2P", "4P", "10 W"}},
        {"ELC", "Electrónica",
         {{"Fuente de alimentación", 25}, {"Condensador electrolítico", 0.8}, {"Fusible", 0.3},
          {"Transformador", 18}, {"Módulo de potencia", 65}, {"Display", 40}, {"Placa base", 120},
          {"Sensor", 12}},
         {"12 V", "24 V", "230 V", "10 uF", "100 uF", "5 A", "T 3,15 A"}},
        {"HER", "Herramientas",
         {{"Destornillador", 4}, {"Juego de llaves", 25}, {"Taladro percutor", 95}, {"Polímetro", 35},
          {"Alicates", 9}, {"Manómetro", 45}, {"Soldador", 30}, {"Cortatubos", 14}},
         {"6 piezas", "12 piezas", "18 V", "600 W", "digital", "3-32 mm"}},
        {"CON", "Consumibles",
         {{"Cinta aislante", 0.6}, {"Teflón", 0.4}, {"Silicona", 3.5}, {"Grasa", 5}, {"Spray limpiador", 4},
          {"Tornillería", 3}, {"Bridas", 2}, {"Pasta de soldar", 6}},
         {"19 mm", "12 m", "300 ml", "400 ml", "100 unid.", "250 g"}},
        {"COC", "Cocción",
         {{"Resistencia de horno", 20}, {"Termostato de horno", 24}, {"Placa de inducción", 280},
          {"Quemador de cocina", 12}, {"Mando", 4}, {"Ventilador de horno", 28}, {"Lámpara de horno", 3},
          {"Cristal de puerta", 45}},
         {"2000 W", "2500 W", "3 zonas", "4 zonas", "25 W", "300 ºC"}},
        {"ACS", "Agua Caliente Sanitaria",
         {{"Termo eléctrico", 150}, {"Ánodo de magnesio", 8}, {"Resistencia de termo", 16},
          {"Válvula de seguridad", 6}, {"Calentador de gas", 210}, {"Termostato de termo", 12}},
         {"50 l", "80 l", "100 l", "1500 W", "11 l/min", "3/4\""}},
        {"BOM", "Bombas y Motores",
         {{"Bomba circuladora", 130}, {"Grupo de presión", 320}, {"Motor eléctrico", 180},
          {"Variador de frecuencia", 260}, {"Presostato", 20}, {"Bomba sumergible", 150}},
         {"0,5 CV", "1 CV", "1,5 CV", "2 CV", "230 V", "400 V"}},
    };
    return f;
}

const char *const kMarcas[] = {"Bosch", "Siemens", "Balay", "Fagor", "Teka", "Junkers", "Saunier Duval", "Roca",
                               "Daikin", "Mitsubishi", "Fujitsu", "Legrand", "Simon", "Schneider", "Grundfos",
                               "Ariston", "Vaillant", "Baxi", "Whirlpool", "Samsung", "LG", "Zanussi", "AEG",
                               "Candy", "Beko", "Ferroli", "Cointra", "Hitachi"};

// A kind of machine. Its code in the database is its position plus one, with 0 kept for the
// catch-all row, while familia counts from zero; Maquina::tipo holds the code, so it needs a - 1
// before it indexes the table.
struct TipoMaquina {
    const char *nombre;
    int familia;   // the family its spare parts come from
};
const TipoMaquina kTiposMaquina[] = {
    {"Lavadora", 0}, {"Secadora", 0}, {"Lavavajillas", 0}, {"Frigorífico", 1}, {"Congelador", 1},
    {"Aire acondicionado split", 2}, {"Bomba de calor", 2}, {"Caldera de gas", 3}, {"Horno", 9},
    {"Placa de inducción", 9}, {"Termo eléctrico", 10}, {"Calentador de gas", 10}, {"Grupo de presión", 11},
    {"Cámara frigorífica", 1},
};

struct ManoObra {
    const char *referencia;
    const char *descripcion;
    double coste, pvp;
};
// genera_partes picks rows by position: 0 and 1 for ordinary hours, 2 for urgent ones and 4 for
// travel. Reordering the table would change what the reports charge without any error.
const ManoObra kManoObra[] = {
    {"MO-OFICIAL", "Hora de trabajo oficial de 1ª", 18, 36},
    {"MO-AYUDANTE", "Hora de trabajo ayudante", 12, 26},
    {"MO-URGENTE", "Hora de trabajo urgente", 24, 52},
    {"MO-FESTIVO", "Hora de trabajo en festivo", 26, 60},
    {"MO-DESPLAZA", "Desplazamiento", 6, 25},
};

const char *const kTrabajos[] = {"Diagnóstico de avería", "Revisión y puesta en marcha", "Sustitución de pieza averiada",
                                 "Mantenimiento preventivo anual", "Limpieza y desinfección", "Carga de gas",
                                 "Reparación de fuga", "Ajuste y calibración", "Revisión de instalación eléctrica",
                                 "Montaje e instalación"};
const char *const kComentarios[] = {"Precios válidos durante 30 días", "Incluye transporte y montaje",
                                    "Plazo de entrega: 5 días laborables", "Garantía de 3 años en piezas",
                                    "Según presupuesto aceptado por el cliente", "Retirada del aparato antiguo"};
const char *const kObservaciones[] = {"Llamar antes de ir", "Dejar en portería si no hay nadie",
                                      "Entregar en horario de mañana", "Cliente habitual, trato preferente",
                                      "Acceso por la puerta trasera", "Pago al contado a la entrega"};

// ---- Spanish identifiers ----

QString dni(Azar &a)
{
    // The control letter is the one at the position given by the number modulo 23: 12345678 leaves
    // 14, which is the Z. The order of the string is therefore the rule itself.
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    // Starting at 10000000 keeps the number at eight digits with no zero padding.
    const int n = a.entre(10000000, 79999999);
    return QString::number(n) + QLatin1Char(letras[n % 23]);
}

// A company's tax number: the form's letter, seven digits and the check digit.
QString cif(Azar &a, char letra)
{
    QString digitos;
    // Builds seven digits, the first limited to 0..5, as text, so that leading zeros survive and
    // the sum below can go by position.
    for (int i = 0; i < 7; ++i)
        digitos += QLatin1Char(char('0' + (i == 0 ? a.entre(0, 5) : a.entre(0, 9))));
    int suma = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = digitos[i].digitValue();
        // Positions 0, 2, 4 and 6 are doubled and the digits of the result added; the others count
        // as they are. For 1234567 that is 2+2+6+4+1+6+5 = 26, which gives the control digit 4.
        if (i % 2 == 0) {
            const int doble = 2 * d;
            suma += doble / 10 + doble % 10;
        } else {
            suma += d;
        }
    }
    // The outer modulo matters when the sum ends in zero: 10 - 0 would be two digits, and becomes
    // 0.
    const int control = (10 - suma % 10) % 10;
    return QLatin1Char(letra) + digitos + QString::number(control);
}

int digito_ccc(const QString &diez)
{
    // One weight per position, so the text must hold exactly ten digits. Entity plus branch make
    // eight, and datos_banco puts 00 in front of them; the account has ten of its own.
    static const int pesos[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += diez[i].digitValue() * pesos[i];
    // Example: 0021000418 adds up to 95, which leaves 7 modulo 11, and 11 - 7 gives 4. The line
    // below folds the two results that do not fit in one digit, 11 and 10, into 0 and 1.
    const int d = 11 - suma % 11;
    return d == 11 ? 0 : d == 10 ? 1 : d;
}

QString iban_es(const QString &ccc)
{
    // ES00 moved to the end, letters as numbers (E = 14, S = 28).
    const QString cifras = ccc + QStringLiteral("142800");
    // The 26-digit number is too long for an integer, so the remainder is carried along digit by
    // digit. It stays below 97, and the largest intermediate value is 96 * 10 + 9 = 969.
    int resto = 0;
    for (QChar c : cifras)
        resto = (resto * 10 + c.digitValue()) % 97;
    // The result is the country code and the two check digits, four characters; the account stays
    // apart in entidad, sucursal, dc and cuenta. 98 - resto lies in 2..98, so a remainder of 96
    // has to be padded to 02.
    return QStringLiteral("ES%1").arg(98 - resto, 2, 10, QLatin1Char('0'));
}

QString digitos(Azar &a, int n)
{
    // Returns text and not a number, because the first digits can be zeros and the codes built
    // from it have a fixed length.
    QString s;
    for (int i = 0; i < n; ++i)
        s += QLatin1Char(char('0' + a.entre(0, 9)));
    return s;
}

QString telefono(Azar &a, const char *prefijo)
{
    // Fills the prefix up to nine digits, whatever its length, and groups them by threes. The
    // third digit is never a zero when it is drawn: 96 is followed by 1..9, and the digits after
    // that by 0..9.
    QString n = QString::fromLatin1(prefijo);
    while (n.size() < 9)
        n += QLatin1Char(char('0' + a.entre(n.size() == 2 ? 1 : 0, 9)));
    return n.left(3) + QLatin1Char(' ') + n.mid(3, 3) + QLatin1Char(' ') + n.mid(6);
}

QString movil(Azar &a)
{
    // About seven mobiles in ten start with 6 and the others with 7; telefono() supplies the other
    // eight digits.
    return telefono(a, a.prob(0.7) ? "6" : "7");
}

// Lower-case letters and digits only, for mail and web addresses.
QString sin_acentos(const QString &s)
{
    // Decomposition splits an accented letter into the plain letter and a combining mark; the mark
    // is not ASCII and drops out, so ñ becomes n. Spaces, dots and hyphens end as spaces, which
    // lets callers split into words, while other signs vanish: "Muñoz S.L." gives "munoz s l ".
    QString r;
    for (QChar c : s.normalized(QString::NormalizationForm_D)) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            r += c.toLower();
        else if (c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('-'))
            r += QLatin1Char(' ');
    }
    return r;
}

// ---- the company in memory ----

struct DatosBanco {
    // The parts of a bank account, as text to keep zeros. An empty nombre means no account, and
    // escribe_plazos then leaves the bank columns of the instalment blank.
    QString nombre, entidad, sucursal, dc, cuenta, iban, bic;
};

// One type serves both sides; tipo and codigoCliente are filled for suppliers, while tarifa,
// representante, riesgo, aviso and firma are set for customers. The code equals the position in
// m_clientes or m_proveedores.
struct Tercero {                 // a customer or a supplier
    int codigo = 0;
    QString razon, titular, tipo, domicilio, poblacion, provincia, pais, telefono1, telefono2, fax, email, web,
        nif, contacto, telefonoContacto, aviso, observaciones, codigoCliente;
    // Zero means none for representante and for the payment days. formaPago is a position in
    // m_formasPago, and tarifa counts price lists from 1.
    int cp = 0, zona = 0, representante = 0, formaPago = 0, tarifa = 1, diaPago1 = 0, diaPago2 = 0;
    float dpp = 0, riesgo = 0;
    QString impuestos = QStringLiteral("I"), portes = QStringLiteral("D");
    QDate antiguedad, firma;
    bool publicidad = false;
    DatosBanco banco;
    // Positions in m_maquinas, not machine codes; genera_maquinas fills it after the customers
    // exist.
    std::vector<int> maquinas;
};

// comision and aplicar are used for representatives; precioHora, afiliacion, registro and tecnico
// for employees. Both kinds count their codes from 1, so a person is found at code - 1 in the
// list.
struct Persona {                 // a representative or an employee
    int codigo = 0;
    QString nombre, domicilio, poblacion, provincia, telefono1, telefono2, email, nif, afiliacion, registro;
    int cp = 0;
    float comision = 0, precioHora = 0;
    // "Total" pays the commission on the invoice total, and the other value in use, "Base
    // Imponible", on the net amount; escribe_tesoreria compares with this exact text.
    QString aplicar = QStringLiteral("Total");
    QDate antiguedad;
    bool tecnico = false;
    DatosBanco banco;
};

// An article, material or labour. The stock written to the database is stockInicial + movimiento;
// movimiento is the sum of the generated documents, so it means nothing until mueve_stock has run.
struct Articulo {
    QString referencia, descripcion, corta, refProveedor, ubicacion, unidad;
    // tipoImpuesto is 1, 2 or 3 and indexes the rate tables after subtracting one, so a 0 would
    // read before the array. familia is the code, also one above the position in familias().
    // proveedor 0 is the catch-all supplier and oferta 0 means no offer.
    int familia = 0, tipoImpuesto = 1, proveedor = 0, oferta = 0, garantia = 0, bulto = 1;
    double coste = 0, stockInicial = 0, movimiento = 0;
    // Nine price lists and the margin each was computed from; a customer's tarifa n reads position
    // n - 1.
    std::array<float, 9> pvp{}, beneficio{};
    float stockMinimo = 0, peso = 0;
    bool manoObra = false, compuesto = false;
    QDate alta;
};

// A customer's machine. tipo is the code, one above the position in kTiposMaquina. An empty
// garantia or contrato means there is none, and the writer then stores empty dates for it.
struct Maquina {
    QString codigo, marca, modelo, color, serie, garantia, contrato;
    int tipo = 0, cliente = 0, empleado = 0;
    QDate compra;
};

// codigo has to equal the position in m_formasPago, because escribe_plazos uses the code of a
// document as an index. There can be at most twelve plazos, the number of column pairs in the
// table, and their percentages add up to 100.
struct FormaPago {
    int codigo;
    const char *nombre;
    std::vector<std::pair<int, float>> plazos;   // days, percentage
};

// One line of any document. Besides a normal article line it can be a reference to a delivery note
// (albaran set), a comment (just a description, all amounts zero), the summary of a cash closing,
// or labour in a report.
struct Linea {
    int articulo = -1;       // index in the article list; -1: none
    // When it is not zero the line has no amounts of its own: the totals look the note up by this
    // number, and the line is written with an article code that starts with ALBARA.
    qint32 albaran = 0;      // delivery-note line: the note's number
    QString descripcion;     // when null, the article's description
    float coste = 0, cantidad = 0, precio = 0, descuento = 0, iva = 0, re = 0;
    bool trabajo = false;    // labour line of a report
    int empleado = 0, inicio = 0, fin = 0;   // minutes of the day on labour lines
    // Position in m_maquinas, or -1; linea_compra sets it on a few lines, and it is written just
    // for purchase documents.
    int maquina = -1;        // purchase lines
};

// One structure for all kinds of document, each using part of the fields. The kind is given by the
// list it is in. A document starts without a number and gets it when numera sorts its whole list.
struct Documento {
    // Stays 0 or, in a copy, possibly the number of its source until numera runs, so texts that
    // quote it have to be made afterwards.
    qint32 numero = 0;
    QDate fecha;
    int tercero = 0;                 // customer or supplier code
    int maquina = -1;
    int formaPago = 0, representante = 0;
    float comision = 0, dpp = 0, gastos = 0, portes = 0;
    bool facturado = false, garantia = false, cierre = false;
    QString documento, observaciones, suReferencia, transportista, realizado;
    qint32 pedido = 0;
    // A position, not a number, and the list depends on the kind: quotes for orders, orders for
    // delivery notes, reports for invoices. It holds because the source list has been sorted by
    // numera before it is copied from and keeps its order afterwards.
    int origen = -1;                 // the document it was made from
    // Positions as well: in m_tickets when cierre is set, and otherwise in the sales or purchase
    // delivery notes. Code that walks them has to look at cierre first.
    std::vector<int> incluidos;      // delivery notes or tickets it took in
    std::vector<Linea> lineas;
    // tickets
    int caja = 0, empleado = 0, hora = 0;
    bool tarjeta = false, aplazado = false;
    float entrega = 0;
    // reports
    QDate inicio, fin;
    // Used by sales invoices and notes. Closings get it in genera_facturas, the others in
    // escribe_tesoreria, where the commissions read it again.
    double total = 0;
};

using Documentos = std::vector<Documento>;

// ---- fast writing: one prepared INSERT per table, every value checked against its field ----

class Insercion {
public:
    Insercion(db::Database &d, const QString &tabla, const QStringList &campos) : m_tabla(tabla)
    {
        // The table's own definitions are read first, so a misspelt column fails here, with its
        // name in the message, before a row has been written.
        const std::vector<db::FieldDef> todos = d.fields(tabla);
        QStringList columnas, marcas;
        for (const QString &c : campos) {
            auto it = std::find_if(todos.begin(), todos.end(), [&](const db::FieldDef &f) { return f.name == c; });
            if (it == todos.end())
                throw db::Error(db::ErrNoSuchItem, QStringLiteral("La tabla '%1' no tiene el campo '%2'.").arg(tabla, c));
            // Kept in the order of the caller's list, which is also the order of the placeholders:
            // value number i of a row belongs to field i and to parameter i + 1.
            m_campos.push_back(*it);
            columnas << db::quoted(c);
            marcas << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(db::quoted(tabla), columnas.join(QStringLiteral(", ")),
                                     marcas.join(QStringLiteral(", ")));
        // The statement is prepared once here and run again for each row; that is what makes a
        // million lines affordable.
        m_cursor = std::make_unique<db::Cursor>(d, sql);
    }
    Insercion(const Insercion &) = delete;
    Insercion &operator=(const Insercion &) = delete;

    // The braced form suits a fixed set of columns; the list form below is for rows whose columns
    // are put together at run time, such as the sales headers with their optional last fields.
    void fila(std::initializer_list<QVariant> valores) { escribe(valores.begin(), valores.size()); }
    void fila(const QVariantList &valores) { escribe(valores.constData(), size_t(valores.size())); }

private:
    void escribe(const QVariant *valores, size_t cuantos)
    {
        // A row with too few or too many values is refused as a whole, since from the missing
        // value on each one would land in the wrong column.
        if (cuantos != m_campos.size())
            throw db::Error(db::ErrInvalidOperation,
                            QStringLiteral("Fila de '%1' con %2 valores para %3 campos.")
                                .arg(m_tabla)
                                .arg(cuantos)
                                .arg(m_campos.size()));
        for (int i = 0; i < int(cuantos); ++i) {
            const QVariant &v = valores[i];
            try {
                // Parameters count from 1 and the vector from 0. toStorage converts the value
                // according to the field's definition, and its errors are passed on with table and
                // field added, as the value alone would not tell where it came from.
                m_cursor->bind(i + 1, db::toStorage(m_campos[size_t(i)], v));
            } catch (const db::Error &e) {
                m_cursor->reset({});
                throw db::Error(e.number(), QStringLiteral("%1 (%2): %3").arg(m_tabla, m_campos[size_t(i)].name, e.text()));
            }
        }
        try {
            m_cursor->run();
        } catch (const db::Error &e) {
            m_cursor->reset({});
            throw db::Error(e.number(), QStringLiteral("%1: %2").arg(m_tabla, e.text()));
        }
        // Counted after the insert has succeeded, so a failed row is not in the figure.
        ++g_recuento.filas;
    }

    QString m_tabla;
    std::vector<db::FieldDef> m_campos;
    std::unique_ptr<db::Cursor> m_cursor;
};

// Turns literals into column names through u(), as UTF-8, which names like Año and Contraseña
// depend on.
QStringList campos(std::initializer_list<const char *> nombres)
{
    QStringList l;
    for (const char *n : nombres)
        l << u(n);
    return l;
}

// ---- the generator ----

class Generador {
public:
    // Keeps a reference to the database, which must outlive the generator, and a copy of the size.
    // No work is done until ejecuta().
    Generador(db::Database &d, const Tamano &t, unsigned seed) : m_db(d), m_t(t), m_azar(seed) {}
    void ejecuta();

private:
    // Calendar.
    void prepara_calendario();
    QDate dia_laborable() { return m_azar.de(m_laborables); }
    QDate laborable_desde(const QDate &d) const;   // d or the next working day; null past the end

    // Masters.
    void genera_formas_pago();
    void genera_personas();
    Tercero nuevo_tercero(int codigo, bool proveedor);
    void genera_terceros();
    void genera_articulos();
    void genera_maquinas();

    // Documents.
    qint64 presupuesto(double parte) const { return qint64(std::llround(double(m_t.lineas) * parte)); }
    Documento documento_cliente(int cliente, const QDate &fecha);
    Documento documento_proveedor(int proveedor, const QDate &fecha);
    Linea linea_venta(int cliente, int articulo);
    Linea linea_compra(int proveedor, int articulo);
    void pon_lineas_venta(Documento &d, int n, bool comentarios);
    void pon_lineas_compra(Documento &d, int n);
    // The smaller of two draws leans to short documents, and 0 to 3 more lines are added, so the
    // result lies in 1..12. It is never 0, which llena relies on to finish.
    int lineas_por_documento() { return std::min(m_azar.entre(1, 9), m_azar.entre(1, 9)) + m_azar.entre(0, 3); }
    void numera(Documentos &v, const char *tipo);
    // Documents made by nuevo, added to v until they hold lineas lines.
    void llena(Documentos &v, qint64 lineas, const std::function<Documento()> &nuevo);
    // Copies of documents of origen added to v while lineas lasts: each is taken with probability
    // prob and dated the first working day from de to a days after it; a copy keeps its source's
    // index in origen and ajusta finishes it. Returns the lines left.
    qint64 copia_documentos(const Documentos &origen, Documentos &v, qint64 lineas, double prob, int de, int a,
                            const std::function<void(Documento &, const Documento &)> &ajusta);
    void genera_ventas();
    void genera_partes();
    void genera_tickets();
    void genera_facturas();
    void genera_compras();
    void mueve_stock();

    // Totals.
    struct Suma {
        // Net after the prompt-payment discount, VAT and surcharge reduced by the same percentage,
        // and dpp, the discount itself in money.
        double neto = 0, iva = 0, re = 0, dpp = 0;
    };
    Suma suma_lineas(const Documento &d, const Documentos *albaranes) const;
    double total(const Documento &d, const Documentos *albaranes) const;
    const Documento *busca(const Documentos &v, qint32 numero) const;

    // Writing.
    void escribe_maestros();
    void escribe_articulos();
    void escribe_maquinas();
    void escribe_cabeceras_venta(const QString &tipo, const Documentos &v, bool cierreCaja, bool pedidoServido);
    void escribe_lineas(const QString &tipo, const Documentos &v, bool maquina);
    void escribe_tickets();
    void escribe_partes();
    void escribe_cabeceras_compra(const QString &tipo, const char *suReferencia, const Documentos &v, bool pedido);
    void escribe_tesoreria();
    void escribe_plazos(Insercion &ins, qint32 &clave, const Documento &d, double importe, const Tercero &t,
                        const QString &prefijo, int caja);
    QString estado(const QDate &vencimiento, bool domiciliado);

    db::Database &m_db;
    // lineas is the budget that presupuesto() shares out between the kinds of document. The shares
    // in use add up to 1: 0.05, 0.04, 0.02, 0.28, 0.06, 0.10, 0.28 and 0.02 for sales, reports and
    // tickets, and 0.03, 0.06, 0.04 and 0.02 for purchases. Raising one means lowering another to
    // keep the requested size.
    Tamano m_t;
    Azar m_azar;

    int m_primerAno = kUltimoAno;
    QDate m_fin;
    // Working days (Monday to Friday) and shop days, which add Saturdays; fixed holidays are in
    // neither. Both are in ascending order, as the binary searches need.
    std::vector<QDate> m_laborables, m_comercio;
    std::vector<FormaPago> m_formasPago;
    std::vector<Persona> m_representantes, m_empleados;   // index = code - 1
    std::vector<Tercero> m_clientes, m_proveedores;       // index = code
    // Materials come first and the labour articles after them. Other lists refer to articles by
    // position, so this one must not be reordered once it is filled.
    std::vector<Articulo> m_articulos;
    // Shuffled at the end of genera_articulos, so that the position here stands for how well an
    // article sells, and sesgado() then favours the first ones. The shuffle moves these positions,
    // not the articles themselves.
    std::vector<int> m_materiales;                        // material articles, most sold first
    // Lists of article positions. The first is indexed by supplier code, the second by the
    // position in familias(), which is the family code minus one; labour is in neither.
    std::vector<std::vector<int>> m_porProveedor, m_porFamilia;
    int m_manoObra = 0;                                   // index of the first labour article
    std::vector<Maquina> m_maquinas;
    // Codes of the customers with at least one machine, each once, in ascending order; an
    // assistance report can be made just for these.
    std::vector<int> m_clientesConMaquina;

    // Sales side. References between these lists are positions, so a list may be sorted by numera
    // once and must then keep its order.
    Documentos m_presupuestos, m_proformas, m_pedidos, m_albaranes, m_facturas, m_notas, m_tickets, m_partes;
    Documentos m_pedidosCompra, m_albaranesCompra, m_facturasCompra, m_notasCompra;
    // Pairs of invoice number and ticket number, collected when the closings are numbered and
    // written as they are to the link table.
    std::vector<std::pair<qint32, qint32>> m_ticketsEnFacturas;

    const QString m_poblacionEmpresa = QStringLiteral("Valencia");
};

// ---- calendar ----

void Generador::prepara_calendario()
{
    // Documents of one type and year share a five-digit counter: long runs spread over more years.
    // Invoices are the most numerous (those of delivery notes often have a single line), then tickets.
    const double porAno = 90000.0;
    // Estimates the documents of the two most numerous kinds from their share of lines and an
    // average of 3 and 2 lines each. For 1,000,000 lines that is 93,333 invoices and 50,000
    // tickets.
    const double maximo = std::max(double(m_t.lineas) * 0.28 / 3.0, double(m_t.lineas) * 0.10 / 2.0);
    // Rounds up to whole years: 93,333 / 90,000 gives 2, so the data starts in 2023, while the
    // 6,000 lines of the demo fit in one year. Staying at 90,000 leaves a margin below the 99,999
    // at which numera stops.
    const int anos = std::max(1, int(std::ceil(maximo / porAno)));
    m_primerAno = kUltimoAno - anos + 1;
    m_fin = QDate(kUltimoAno, 12, 31);
    const int festivos[][2] = {{1, 1}, {1, 6}, {5, 1}, {8, 15}, {10, 12}, {11, 1}, {12, 6}, {12, 8}, {12, 25}};
    for (QDate d(m_primerAno, 1, 1); d <= m_fin; d = d.addDays(1)) {
        const bool festivo = std::any_of(std::begin(festivos), std::end(festivos),
                                         [&](const int(&f)[2]) { return d.month() == f[0] && d.day() == f[1]; });
        // Sundays and holidays are in neither list. A Saturday goes on to the shop days just below
        // but is left out of the working days.
        if (festivo || d.dayOfWeek() == 7)
            continue;
        m_comercio.push_back(d);
        if (d.dayOfWeek() != 6)
            m_laborables.push_back(d);
    }
}

QDate Generador::laborable_desde(const QDate &d) const
{
    // Finds the first working day not before d: Saturday 15-06-2024 gives Monday the 17th. For a
    // date after the last working day there is no answer, and the null date tells the caller to
    // drop the document or fall back to an earlier date.
    auto it = std::lower_bound(m_laborables.begin(), m_laborables.end(), d);
    return it == m_laborables.end() ? QDate() : *it;
}

// ---- masters ----

void Generador::genera_formas_pago()
{
    // The codes run from 0 without gaps because they are used as positions. Codes 2 to 4 are the
    // direct debits, which nuevo_tercero and escribe_plazos recognise by that range. The uneven
    // last percentages make the sum 100: 33.33 + 33.33 + 33.34.
    m_formasPago = {
        {0, "Contado", {{0, 100}}},
        {1, "Transferencia a 30 días", {{30, 100}}},
        {2, "Recibo domiciliado a 30 días", {{30, 100}}},
        {3, "Recibo domiciliado a 30 y 60 días", {{30, 50}, {60, 50}}},
        {4, "Recibo domiciliado a 30, 60 y 90 días", {{30, 33.33f}, {60, 33.33f}, {90, 33.34f}}},
        {5, "Pagaré a 60 días", {{60, 100}}},
        {6, "Transferencia a 90 días", {{90, 100}}},
        {7, "Tarjeta de crédito", {{0, 100}}},
        {8, "Giro a 15 días", {{15, 100}}},
        {9, "Domiciliación mensual en 6 plazos", {{30, 16.67f}, {60, 16.67f}, {90, 16.67f}, {120, 16.67f},
                                                  {150, 16.66f}, {180, 16.66f}}},
    };
}

DatosBanco datos_banco(Azar &a)
{
    const Banco &b = a.de(kBancos);
    DatosBanco r;
    r.nombre = u(b.nombre);
    r.entidad = u(b.entidad);
    r.bic = u(b.bic);
    // Branch and account are random digits; everything after them is computed, so the check digits
    // match the numbers.
    r.sucursal = digitos(a, 4);
    r.cuenta = digitos(a, 10);
    // Two digits from two separate sums: the first covers entity and branch, padded with 00 to ten
    // digits, the second the account number.
    r.dc = QString::number(digito_ccc(QStringLiteral("00") + r.entidad + r.sucursal)) +
           QString::number(digito_ccc(r.cuenta));
    // The order entity, branch, check digits, account (4 + 4 + 2 + 10 digits) is the one the check
    // calculation expects, so dc has to be ready by now.
    r.iban = iban_es(r.entidad + r.sucursal + r.dc + r.cuenta);
    return r;
}

// Returns "surnames, name", the way records are sorted, and on request also the natural order
// "name surnames" of the same person through titular. Some callers want just the second form and
// ignore the result.
QString nombre_persona(Azar &a, QString *titular = nullptr)
{
    const QString nombre = u(a.prob(0.5) ? a.de(kNombresH) : a.de(kNombresM));
    const QString ap1 = u(a.de(kApellidos)), ap2 = u(a.de(kApellidos));
    if (titular)
        *titular = nombre + QLatin1Char(' ') + ap1 + QLatin1Char(' ') + ap2;
    return ap1 + QLatin1Char(' ') + ap2 + QStringLiteral(", ") + nombre;
}

QString domicilio(Azar &a, bool empresa)
{
    // About a quarter of the companies are on an industrial estate; a private person never is, and
    // for one no value is drawn here.
    if (empresa && a.prob(0.25))
        return u(a.de(kPoligonos)) + QStringLiteral(", nave ") + QString::number(a.entre(1, 60));
    QString s = u(a.de(kCalles)) + QStringLiteral(", ") + QString::number(a.entre(1, 180));
    if (!empresa && a.prob(0.7)) {
        const QString piso = QStringLiteral(", %1º %2").arg(a.entre(1, 9)).arg(QLatin1Char(char('A' + a.entre(0, 5))));
        // The floor is added while the address stays within 40 characters. With the present
        // streets it fits: the longest name has 26, the number adds up to 5 and the floor 6, 37 in
        // all. A longer street would lose the floor instead of being cut.
        if (s.size() + piso.size() <= 40)
            s += piso;
    }
    return s;
}

const Poblacion &poblacion(Azar &a, double local)
{
    // local is the chance of a town from the head of the table. Those are drawn with a bias to the
    // first ones, so Valencia gets roughly 23% of the local addresses; the remaining towns are
    // equally likely.
    if (a.prob(local))
        return kPoblaciones[a.sesgado(kPoblacionesLocales)];
    return kPoblaciones[a.entre(kPoblacionesLocales, int(std::size(kPoblaciones)) - 1)];
}

void Generador::genera_personas()
{
    const int nrep = m_t.representantes, nemp = m_t.empleados;
    // One loop makes both groups: representatives first, then employees, whose codes start again
    // at 1. Each goes into its list in code order, which keeps the rule that a person is at
    // position code - 1.
    for (int i = 1; i <= nrep + nemp; ++i) {
        Persona p;
        const bool rep = i <= nrep;
        p.codigo = rep ? i : i - nrep;
        p.nombre = nombre_persona(m_azar);
        p.domicilio = domicilio(m_azar, false);
        const Poblacion &pob = poblacion(m_azar, 0.9);
        p.poblacion = u(pob.nombre);
        p.provincia = u(pob.provincia);
        // A town with one postal code adds nothing here; one with several takes a code from cp to
        // cp + variantes - 1.
        p.cp = pob.cp + m_azar.entre(0, pob.variantes - 1);
        p.telefono1 = movil(m_azar);
        if (m_azar.prob(0.4))
            p.telefono2 = telefono(m_azar, pob.prefijo);
        // Joins the first name, after the comma, and the first surname with a dot. Spaces are
        // removed because sin_acentos leaves them in place of separators.
        p.email = sin_acentos(p.nombre.section(QLatin1Char(','), 1).trimmed()).remove(QLatin1Char(' ')) +
                  QLatin1Char('.') + sin_acentos(p.nombre.section(QLatin1Char(' '), 0, 0)) +
                  QStringLiteral("@stdemo.es");
        p.nif = dni(m_azar);
        // Days stop at 28 so that each month drawn gives a valid date; the other random dates do
        // the same.
        p.antiguedad = QDate(m_azar.entre(2003, kUltimoAno - 1), m_azar.entre(1, 12), m_azar.entre(1, 28));
        p.banco = datos_banco(m_azar);
        if (rep) {
            p.comision = float(m_azar.de({3.0, 4.0, 5.0, 5.0, 6.0, 7.5}));
            p.aplicar = m_azar.prob(0.6) ? QStringLiteral("Total") : QStringLiteral("Base Imponible");
            m_representantes.push_back(p);
        } else {
            // The first two employees work in the office; the rest are technicians.
            p.tecnico = p.codigo > 2;
            p.precioHora = float(m_azar.entre(16, 28)) + (m_azar.prob(0.5) ? 0.5f : 0.0f);
            p.afiliacion = QStringLiteral("46/%1/%2").arg(digitos(m_azar, 8), digitos(m_azar, 2));
            p.registro = p.tecnico ? QStringLiteral("Carné RITE nº ") + digitos(m_azar, 5)
                                   : QStringLiteral("Administración");
            m_empleados.push_back(p);
        }
    }
}

// Makes a customer or a supplier from the random sequence. The kind is chosen first, as name, tax
// number, phone and payment terms all depend on it. Customers take their representative from
// m_representantes, so genera_personas has to run before.
Tercero Generador::nuevo_tercero(int codigo, bool proveedor)
{
    Azar &a = m_azar;
    Tercero t;
    t.codigo = codigo;
    const bool empresa = proveedor || a.prob(0.6);
    const QString ap1 = u(a.de(kApellidos)), ap2 = u(a.de(kApellidos));
    char letra = 'B';
    if (!empresa) {
        t.razon = nombre_persona(a, &t.titular);
        t.nif = dni(a);
    } else {
        const QString lugar = u(a.de(kLugares));
        // The first six patterns are trade suppliers and the only ones used for a supplier; a
        // customer can get any of the twenty, the last of them through default.
        const int patron = proveedor ? a.entre(0, 5) : a.entre(0, 19);
        // Each pattern that names another legal form also changes letra, the first character of
        // the tax number: B for S.L., A for S.A., E for C.B. and H for an owners' community. A new
        // pattern has to keep name and letter in step.
        switch (patron) {
        case 0: t.razon = QStringLiteral("Suministros %1 S.L.").arg(ap1); break;
        case 1: t.razon = QStringLiteral("Distribuciones %1 %2 S.L.").arg(ap1, ap2); break;
        case 2: t.razon = QStringLiteral("Recambios %1 S.A.").arg(lugar); letra = 'A'; break;
        case 3: t.razon = QStringLiteral("Comercial %1 S.L.").arg(ap1); break;
        case 4: t.razon = QStringLiteral("Almacenes %1 S.A.").arg(ap1); letra = 'A'; break;
        case 5: t.razon = QStringLiteral("Electro %1 S.L.").arg(lugar); break;
        case 6: t.razon = QStringLiteral("Talleres %1 S.L.").arg(ap1); break;
        case 7: t.razon = QStringLiteral("%1 e Hijos S.L.").arg(ap1); break;
        case 8: t.razon = QStringLiteral("Construcciones %1 %2 S.L.").arg(ap1, ap2); break;
        case 9: t.razon = QStringLiteral("C.P. %1 %2").arg(u(a.de(kCalles)).section(QLatin1Char(' '), 1)).arg(a.entre(1, 120)); letra = 'H'; break;
        case 10: t.razon = QStringLiteral("Restaurante %1").arg(lugar); break;
        case 11: t.razon = QStringLiteral("Bar %1").arg(lugar); letra = 'E'; break;
        case 12: t.razon = QStringLiteral("Hotel %1 S.A.").arg(lugar); letra = 'A'; break;
        case 13: t.razon = QStringLiteral("Panadería %1 C.B.").arg(ap1); letra = 'E'; break;
        case 14: t.razon = QStringLiteral("Clínica Dental %1").arg(ap1); break;
        case 15: t.razon = QStringLiteral("Residencia %1 S.L.").arg(lugar); break;
        case 16: t.razon = QStringLiteral("Lavandería %1").arg(lugar); break;
        case 17: t.razon = QStringLiteral("Supermercados %1 S.A.").arg(ap1); letra = 'A'; break;
        case 18: t.razon = QStringLiteral("Hermanos %1 C.B.").arg(ap1); letra = 'E'; break;
        default: t.razon = QStringLiteral("Instalaciones %1 %2 S.L.").arg(ap1, ap2); break;
        }
        // Long combinations are replaced by a shorter name with both surnames, so razon is not cut
        // in the middle of a word.
        if (t.razon.size() > 40)
            t.razon = QStringLiteral("%1 %2 S.L.").arg(ap1, ap2);
        nombre_persona(a, &t.titular);
        t.nif = cif(a, letra);
    }
    // Suppliers are local in 40% of the cases. A list of up to 100 customers is mostly local, 80%,
    // and a longer one is spread over the country with 35%.
    const Poblacion &pob = poblacion(a, proveedor ? 0.4 : (m_t.clientes <= 100 ? 0.8 : 0.35));
    t.domicilio = domicilio(a, empresa);
    t.poblacion = u(pob.nombre);
    t.provincia = u(pob.provincia);
    t.pais = QStringLiteral("España");
    t.cp = pob.cp + a.entre(0, pob.variantes - 1);
    t.zona = pob.zona;
    // The || binds tighter than the ?:, so this reads: a landline for every company and for 40% of
    // the people, and a mobile for the others.
    t.telefono1 = empresa || a.prob(0.4) ? telefono(a, pob.prefijo) : movil(a);
    if (a.prob(0.5))
        t.telefono2 = movil(a);
    if (empresa && a.prob(0.3))
        t.fax = telefono(a, pob.prefijo);
    const QStringList palabras = sin_acentos(t.razon).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (empresa) {
        // The first two words of the name without spaces form the domain: "Suministros Muñoz S.L."
        // becomes suministrosmunoz. The same slug is used for mail and web, so the two agree.
        QString slug = palabras.mid(0, 2).join(QString());
        if (slug.isEmpty())
            slug = QStringLiteral("empresa");
        t.email = (a.prob(0.5) ? QStringLiteral("info@") : QStringLiteral("administracion@")) + slug + QStringLiteral(".es");
        if (a.prob(0.5))
            t.web = QStringLiteral("www.") + slug + QStringLiteral(".es");
        nombre_persona(a, &t.contacto);
        t.telefonoContacto = movil(a);
    } else if (a.prob(0.7)) {
        const QStringList p = sin_acentos(t.titular).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // value() gives an empty string when the word is missing, where an index would be out of
        // range.
        t.email = p.value(0) + QLatin1Char('.') + p.value(1) + QString::number(a.entre(1, 99)) + QLatin1Char('@') +
                  u(a.de(kDominios));
    }
    t.antiguedad = QDate(a.entre(2000, kUltimoAno - 1), a.entre(1, 12), a.entre(1, 28));
    t.banco = datos_banco(a);
    t.portes = a.prob(0.8) ? QStringLiteral("D") : QStringLiteral("P");
    if (proveedor) {
        static const char *const tipos[] = {"Recambios", "Material eléctrico", "Fontanería", "Climatización",
                                            "Herramientas", "Servicios"};
        t.tipo = u(a.de(tipos));
        t.codigoCliente = QStringLiteral("C") + digitos(a, 6);
        // Payment codes from genera_formas_pago. Suppliers are never paid in cash or by card in
        // this data.
        t.formaPago = a.de({1, 5, 6, 8, 2});
        t.dpp = a.prob(0.2) ? 2.0f : 0.0f;
    } else {
        const double r = a.real();
        // One draw split in three: 93% with VAT, 5% with surcharge and 2% exempt.
        t.impuestos = r < 0.93 ? QStringLiteral("I") : r < 0.98 ? QStringLiteral("R") : QStringLiteral("E");
        t.tarifa = a.prob(0.8) ? 1 : a.entre(2, 3);
        // Repeated codes act as weights: a company pays by code 2 in a quarter of the cases, and a
        // private person in cash in three out of five.
        t.formaPago = empresa ? a.de({1, 2, 2, 3, 4, 5, 8, 9}) : a.de({0, 0, 0, 2, 7});
        t.dpp = empresa && a.prob(0.15) ? float(a.de({2.0, 3.0})) : 0.0f;
        if (!m_representantes.empty() && a.prob(0.6))
            t.representante = a.entre(1, int(m_representantes.size()));
        t.riesgo = empresa && a.prob(0.3) ? float(a.de({3000.0, 6000.0, 12000.0})) : 0.0f;
        if (a.prob(0.03))
            t.aviso = QStringLiteral("Pagos con retraso: cobrar al contado");
        if (a.prob(0.1))
            t.observaciones = u(a.de(kObservaciones));
        if (a.prob(0.2)) {
            t.diaPago1 = a.de({5, 10, 15});
            // Fixed payment days come in pairs two weeks apart: 5 and 20, 10 and 25 or 15 and 30.
            t.diaPago2 = t.diaPago1 + 15;
        }
        t.publicidad = a.prob(0.4);
        // A signature date is given for direct debits, codes 2 to 4. For the rest firma stays null
        // and is stored as the empty date.
        if (t.formaPago >= 2 && t.formaPago <= 4)
            t.firma = t.antiguedad.addDays(a.entre(0, 60));
    }
    return t;
}

void Generador::genera_terceros()
{
    // Row 0 is added before the loop so that code and position agree from the start; it has no
    // bank account, no tax number and the default payment, cash. The suppliers' list begins with a
    // copy of it under another name.
    Tercero varios;
    varios.codigo = kClienteVarios;
    varios.razon = QStringLiteral("Clientes Varios");
    varios.poblacion = m_poblacionEmpresa;
    varios.provincia = QStringLiteral("Valencia");
    varios.pais = QStringLiteral("España");
    varios.cp = 46023;
    varios.antiguedad = QDate(m_primerAno, 1, 1);
    m_clientes.push_back(varios);
    for (int i = 1; i <= m_t.clientes; ++i)
        m_clientes.push_back(nuevo_tercero(i, false));

    Tercero pvarios = varios;
    pvarios.razon = QStringLiteral("Proveedores Varios");
    m_proveedores.push_back(pvarios);
    for (int i = 1; i <= m_t.proveedores; ++i)
        m_proveedores.push_back(nuevo_tercero(i, true));
}

// Fills the materials, then the labour articles, and builds the lists that the documents draw
// from. The suppliers must exist already, as each article is given one and m_porProveedor is sized
// by them.
void Generador::genera_articulos()
{
    const auto &fams = familias();
    m_porFamilia.assign(fams.size(), {});
    m_porProveedor.assign(m_proveedores.size(), {});
    const int nmano = int(std::size(kManoObra));
    // The labour rows count towards the requested number: the demo's 300 articles are 295
    // materials and 5 kinds of labour. There is at least one material per family.
    const int nmaterial = std::max(int(fams.size()), m_t.articulos - nmano);
    std::vector<int> contador(fams.size(), 0);
    for (int i = 0; i < nmaterial; ++i) {
        Articulo art;
        // The first twelve articles take one family each, in order, and the rest are random. No
        // family is left empty, so a later draw from one always finds an article.
        const int f = i < int(fams.size()) ? i : m_azar.entre(0, int(fams.size()) - 1);
        const Familia &fam = fams[size_t(f)];
        art.familia = f + 1;
        // The counter runs per family, which makes the reference unique: LAV000001, LAV000002, and
        // FRI000001 for the first of the next family.
        art.referencia = QStringLiteral("%1%2").arg(u(fam.prefijo)).arg(++contador[size_t(f)], 6, 10, QLatin1Char('0'));
        const int indiceProducto = m_azar.entre(0, int(fam.productos.size()) - 1);
        const Producto &prod = fam.productos[size_t(indiceProducto)];
        const QString producto = u(prod.nombre);
        const QString marca = u(m_azar.de(kMarcas));
        art.descripcion = producto + QLatin1Char(' ') + marca + QLatin1Char(' ') + u(m_azar.de(fam.medidas));
        // With more than 1,000 articles the same product, brand and size come up often, so a model
        // number is added to tell them apart.
        if (m_t.articulos > 1000)
            art.descripcion += QStringLiteral(" mod. %1-%2").arg(marca.left(2).toUpper()).arg(m_azar.entre(100, 9999));
        art.corta = producto.left(25);
        const double r = m_azar.real();
        // 90% at the general rate, 7% reduced and 3% super-reduced.
        art.tipoImpuesto = r < 0.9 ? 1 : r < 0.97 ? 2 : 3;
        art.proveedor = m_t.proveedores > 0 ? m_azar.entre(1, m_t.proveedores) : 0;
        art.refProveedor = marca.left(3).toUpper() + digitos(m_azar, 7);
        // Varies the typical cost from -25% to +30%. The floor of 0.10 keeps the cheapest products
        // from ending at zero, which would make their prices zero too.
        art.coste = redondea(std::max(0.1, prod.coste * m_azar.entre_real(0.75, 1.3)));
        const int margen = m_azar.entre(35, 90);
        for (int n = 0; n < 9; ++n) {
            // Each list has 8 points less margin than the one before, down to 5%. With margen = 50
            // the margins are 50, 42, 34, 26, 18, 10 and three times 5; a cost of 10 then sells at
            // 15.00 in the first list and 14.20 in the second.
            const int b = std::max(5, margen - 8 * n);
            art.beneficio[size_t(n)] = float(b);
            art.pvp[size_t(n)] = float(redondea(art.coste * (1 + b / 100.0)));
        }
        art.stockInicial = m_azar.entre(0, 40);
        art.stockMinimo = float(m_azar.entre(0, 5));
        art.ubicacion = QStringLiteral("Estantería %1-%2").arg(QLatin1Char(char('A' + m_azar.entre(0, 7)))).arg(m_azar.entre(1, 20));
        // Cable, in the family at position 5, is sold by the metre. linea_venta compares with this
        // exact text to choose larger quantities.
        art.unidad = f == 5 && producto.startsWith(QStringLiteral("Cable")) ? QStringLiteral("metros") : QStringLiteral("unidades");
        art.peso = float(redondea(m_azar.entre_real(0.05, 12.0)));
        art.garantia = m_azar.de({0, 365, 730, 1095});
        art.bulto = m_azar.de({1, 1, 1, 5, 10, 25});
        art.alta = QDate(m_azar.entre(2010, kUltimoAno), m_azar.entre(1, 12), m_azar.entre(1, 28));
        // An entry date in the last year is replaced by the second day of the first year with
        // documents.
        if (art.alta.year() == kUltimoAno)
            art.alta = QDate(m_primerAno, 1, 2);
        // The current size is the position the article is about to get, so the three lists have to
        // be filled before push_back.
        m_porFamilia[size_t(f)].push_back(int(m_articulos.size()));
        m_porProveedor[size_t(art.proveedor)].push_back(int(m_articulos.size()));
        m_materiales.push_back(int(m_articulos.size()));
        m_articulos.push_back(art);
    }
    // Everything from here on is labour; genera_partes adds its offsets to this position.
    m_manoObra = int(m_articulos.size());
    for (const ManoObra &m : kManoObra) {
        Articulo art;
        art.referencia = u(m.referencia);
        art.descripcion = u(m.descripcion);
        art.corta = art.descripcion.left(25);
        // Labour has a family code of its own, one above the last material family. It has no entry
        // in m_porFamilia, so that list must not be read with the family of a labour article.
        art.familia = int(fams.size()) + 1;
        art.manoObra = true;
        art.coste = m.coste;
        for (int n = 0; n < 9; ++n) {
            art.pvp[size_t(n)] = float(m.pvp);
            // All nine lists share the price, and the margin is worked back from it: 36 over 18 is
            // 100%.
            art.beneficio[size_t(n)] = float(redondea((m.pvp / m.coste - 1) * 100));
        }
        art.unidad = QStringLiteral("horas");
        art.alta = QDate(m_primerAno, 1, 2);
        m_articulos.push_back(art);
    }
    // A few kits made of other articles.
    const int kits = std::max(3, m_t.articulos / 1000);
    // Marks the last materials as kits, counting back from the end and stopping if there are fewer
    // than wanted. This happens before the shuffle, while the list is still in the order of
    // creation.
    for (int k = 0; k < kits && k < int(m_materiales.size()); ++k)
        m_articulos[size_t(m_materiales[size_t(m_materiales.size() - 1 - size_t(k))])].compuesto = true;
    // Offers on some consumables and tools.
    for (int i : m_porFamilia[8])
        if (m_azar.prob(0.3))
            m_articulos[size_t(i)].oferta = 1;
    // The values 1 and 2 are codes of rows that escribe_maestros writes to Ofertas, the first for
    // consumables and this one for tools.
    for (int i : m_porFamilia[7])
        if (m_azar.prob(0.2))
            m_articulos[size_t(i)].oferta = 2;
    // Which articles sell most is not the order they were added in.
    for (size_t i = m_materiales.size(); i > 1; --i)
        std::swap(m_materiales[i - 1], m_materiales[size_t(m_azar.entre(0, int(i) - 1))]);
}

void Generador::genera_maquinas()
{
    // Without customers no machine is made, since each needs an owner from 1 on.
    // m_clientesConMaquina then stays empty and genera_partes does nothing.
    for (int i = 1; i <= m_t.maquinas && m_t.clientes > 0; ++i) {
        Maquina m;
        m.codigo = QStringLiteral("M%1").arg(i, 6, 10, QLatin1Char('0'));
        m.tipo = m_azar.entre(1, int(std::size(kTiposMaquina)));
        m.marca = u(m_azar.de(kMarcas));
        m.modelo = m.marca.left(2).toUpper() + digitos(m_azar, 4) + QLatin1Char(char('A' + m_azar.entre(0, 25))) +
                   QStringLiteral("ES");
        m.color = u(m_azar.de(kColores));
        m.cliente = m_azar.entre(1, m_t.clientes);
        m.serie = QStringLiteral("SN") + digitos(m_azar, 10);
        m.compra = QDate(m_azar.entre(2012, kUltimoAno - 1), m_azar.entre(1, 12), m_azar.entre(1, 28));
        const auto &tecnicos = m_empleados;
        // Employees 1 and 2 are office staff, so machines are assigned from code 3 on; with two
        // employees or fewer the field is 0, nobody.
        m.empleado = tecnicos.size() > 2 ? m_azar.entre(3, int(tecnicos.size())) : 0;
        if (m_azar.prob(0.5))
            m.garantia = QStringLiteral("G-") + digitos(m_azar, 8);
        if (m_azar.prob(0.2))
            m.contrato = QStringLiteral("CM-%1-%2").arg(kUltimoAno).arg(i, 5, 10, QLatin1Char('0'));
        // Records the position before the machine is added. The link goes both ways: the machine
        // holds the customer's code and the customer the machine's position.
        m_clientes[size_t(m.cliente)].maquinas.push_back(int(m_maquinas.size()));
        m_maquinas.push_back(m);
    }
    // Walking the customers, rather than the machines, lists each owner once even if he has
    // several.
    for (const Tercero &c : m_clientes)
        if (!c.maquinas.empty())
            m_clientesConMaquina.push_back(c.codigo);
}

// ---- documents ----

Documento Generador::documento_cliente(int cliente, const QDate &fecha)
{
    // The start of any sales document: payment, representative, commission and discount are taken
    // from the customer as they are now, and the random extras follow. Callers that do not want
    // the extras clear them afterwards instead of skipping the draws.
    const Tercero &c = m_clientes[size_t(cliente)];
    Documento d;
    d.fecha = fecha;
    d.tercero = cliente;
    d.formaPago = c.formaPago;
    d.representante = c.representante;
    d.comision = c.representante ? m_representantes[size_t(c.representante - 1)].comision : 0.0f;
    d.dpp = c.dpp;
    // About a third of the documents for an owner concern one of his machines, and
    // pon_lineas_venta then prefers parts that suit it.
    if (!c.maquinas.empty() && m_azar.prob(0.3))
        d.maquina = m_azar.de(c.maquinas);
    if (m_azar.prob(0.1))
        d.portes = float(m_azar.de({6.0, 9.5, 12.0}));
    if (m_azar.prob(0.05))
        d.observaciones = u(m_azar.de(kObservaciones));
    if (m_azar.prob(0.3))
        d.transportista = u(m_azar.de(kTransportistas));
    // Chosen between the first two employees, the office staff; the min covers a company with a
    // single one.
    if (!m_empleados.empty())
        d.realizado = m_empleados[size_t(m_azar.entre(0, std::min(1, int(m_empleados.size()) - 1)))].nombre;
    return d;
}

Documento Generador::documento_proveedor(int proveedor, const QDate &fecha)
{
    // The purchase counterpart: terms come from the supplier, and there is no machine,
    // representative or commission.
    const Tercero &p = m_proveedores[size_t(proveedor)];
    Documento d;
    d.fecha = fecha;
    d.tercero = proveedor;
    d.formaPago = p.formaPago;
    d.dpp = p.dpp;
    if (m_azar.prob(0.3))
        d.transportista = u(m_azar.de(kTransportistas));
    if (m_azar.prob(0.15))
        d.portes = float(m_azar.de({8.0, 12.0, 15.0}));
    return d;
}

Linea Generador::linea_venta(int cliente, int articulo)
{
    const Tercero &c = m_clientes[size_t(cliente)];
    const Articulo &a = m_articulos[size_t(articulo)];
    Linea l;
    l.articulo = articulo;
    l.coste = float(a.coste);
    // Metres run from 2 to 50. Pieces are the smaller of two draws in 1..6, so a single one is the
    // most common quantity, 11 cases in 36.
    l.cantidad = a.unidad == QLatin1String("metros") ? float(m_azar.entre(2, 50)) : float(std::min(m_azar.entre(1, 6), m_azar.entre(1, 6)));
    // The price comes from the customer's list, tarifa 2 reading pvp[1]; the clamp keeps a value
    // outside 1..9 within the array.
    l.precio = a.pvp[size_t(std::clamp(c.tarifa, 1, 9) - 1)];
    l.descuento = m_azar.prob(0.15) ? float(m_azar.de({5.0, 10.0, 15.0})) : 0.0f;
    // Indexed by tax type minus one. The rates repeat the rows written to Tipos de Impuestos, so a
    // change has to be made in both, and in the similar tables for purchases and tickets.
    static const float iva[] = {21, 10, 4}, re[] = {5.2f, 1.4f, 0.5f};
    // An exempt customer gets neither tax, since both stay at zero; the surcharge comes on top of
    // the VAT and not instead of it.
    if (c.impuestos != QLatin1String("E"))
        l.iva = iva[a.tipoImpuesto - 1];
    if (c.impuestos == QLatin1String("R"))
        l.re = re[a.tipoImpuesto - 1];
    return l;
}

Linea Generador::linea_compra(int proveedor, int articulo)
{
    const Tercero &p = m_proveedores[size_t(proveedor)];
    const Articulo &a = m_articulos[size_t(articulo)];
    Linea l;
    l.articulo = articulo;
    l.coste = float(a.coste);
    // Bought at cost, so purchase price and article cost agree, and the margins in the article
    // keep their meaning.
    l.precio = float(a.coste);
    // Whole packs are bought: with a bulto of 10 the quantity is 10, 20, 30 or 40.
    l.cantidad = float(a.bulto * m_azar.entre(1, 4));
    // A supplier with a prompt-payment discount gives none on the line, so the two kinds never
    // come together in a purchase.
    l.descuento = p.dpp > 0 ? 0.0f : (m_azar.prob(0.3) ? 5.0f : 0.0f);
    static const float iva[] = {21, 10, 4};
    l.iva = iva[a.tipoImpuesto - 1];
    if (!m_maquinas.empty() && m_azar.prob(0.05))
        l.maquina = m_azar.entre(0, int(m_maquinas.size()) - 1);
    return l;
}

// Adds n lines to a document whose customer and machine are already set, because price, taxes and
// choice of article depend on them. With n = 0 nothing is added, which genera_partes makes use of.
void Generador::pon_lineas_venta(Documento &d, int n, bool comentarios)
{
    for (int i = 0; i < n; ++i) {
        // A comment can take just the last place, and only when there is another line, so a
        // document always keeps one with an article. The comment has zero quantity and price and
        // does not affect the total.
        if (comentarios && i == n - 1 && n > 1 && m_azar.prob(0.3)) {
            Linea l;
            l.descripcion = u(m_azar.de(kComentarios));
            d.lineas.push_back(l);
            continue;
        }
        int art;
        // tipo is a code, so one is subtracted before it leads to the family of the spare parts.
        // The other 40% of the lines come from the whole range, with the best sellers favoured.
        if (d.maquina >= 0 && m_azar.prob(0.6)) {
            // Parts for the machine the document is about.
            const auto &fam = m_porFamilia[size_t(kTiposMaquina[m_maquinas[size_t(d.maquina)].tipo - 1].familia)];
            art = fam.empty() ? m_materiales[size_t(m_azar.sesgado(int(m_materiales.size())))] : m_azar.de(fam);
        } else {
            art = m_materiales[size_t(m_azar.sesgado(int(m_materiales.size())))];
        }
        d.lineas.push_back(linea_venta(d.tercero, art));
    }
}

void Generador::pon_lineas_compra(Documento &d, int n)
{
    // Takes articles that this supplier provides. In a small company a supplier may have none, and
    // then any material serves, so that the order does not stay empty.
    const auto &suyos = m_porProveedor[size_t(d.tercero)];
    for (int i = 0; i < n; ++i) {
        const int art = suyos.empty() ? m_materiales[size_t(m_azar.entre(0, int(m_materiales.size()) - 1))]
                                      : m_azar.de(suyos);
        d.lineas.push_back(linea_compra(d.tercero, art));
    }
}

// In date order, each year a series of its own: Numero = series * 100000 + counter.
void Generador::numera(Documentos &v, const char *tipo)
{
    // A stable sort keeps documents of one day in the order they were made. With a plain sort that
    // order would depend on the library, and so would the numbers for a given seed. Positions in
    // the list may be stored elsewhere from here on, not before.
    std::stable_sort(v.begin(), v.end(), [](const Documento &a, const Documento &b) { return a.fecha < b.fecha; });
    // No document has year -1, so the first one opens a series.
    int ano = -1, contador = 0;
    for (Documento &d : v) {
        if (d.fecha.year() != ano) {
            ano = d.fecha.year();
            contador = 0;
        }
        // A counter of 100,000 would run into the next year's series, so the run stops with an
        // error; prepara_calendario spreads the documents over enough years to stay clear of it.
        if (++contador > 99999)
            throw db::Error(db::ErrOverflow, QStringLiteral("Demasiados documentos de %1 en %2.").arg(u(tipo)).arg(ano));
        // The 17th document of 2024 is 24 * 100000 + 17 = 2400017. Numbers rise through the whole
        // list, year after year, which is what lets busca use a binary search.
        d.numero = (ano % 100) * 100000 + contador;
    }
}

void Generador::llena(Documentos &v, qint64 lineas, const std::function<Documento()> &nuevo)
{
    // Stops at the document that uses up the budget, so the list can end a few lines above it. A
    // budget of zero or less adds nothing. nuevo has to return at least one line each time, or the
    // loop would not end.
    while (lineas > 0) {
        Documento d = nuevo();
        // The size is read before the move below, which leaves d without its lines.
        lineas -= qint64(d.lineas.size());
        v.push_back(std::move(d));
    }
}

qint64 Generador::copia_documentos(const Documentos &origen, Documentos &v, qint64 lineas, double prob, int de,
                                   int a, const std::function<void(Documento &, const Documento &)> &ajusta)
{
    // Goes through the source in date order, so a tight budget is spent on the earliest documents.
    for (int i = 0; i < int(origen.size()) && lineas > 0; ++i) {
        const Documento &p = origen[size_t(i)];
        if (!m_azar.prob(prob))
            continue;
        const QDate fecha = laborable_desde(p.fecha.addDays(m_azar.entre(de, a)));
        // A document due after the end of the calendar is not made, and its source remains open,
        // as recent ones would be.
        if (!fecha.isValid())
            continue;
        // Takes over everything, lines and terms included, so that the follow-up matches its
        // source; ajusta then corrects what must differ.
        Documento d = p;
        d.fecha = fecha;
        d.origen = i;
        ajusta(d, p);
        lineas -= qint64(d.lineas.size());
        v.push_back(std::move(d));
    }
    // Can be negative when the last copy went over the budget; llena, which receives it, then adds
    // nothing.
    return lineas;
}

void Generador::genera_ventas()
{
    const int nclientes = int(m_clientes.size());
    // Skips position 0, the catch-all customer. It needs at least one real customer, as with none
    // the range would be empty.
    auto cliente = [&] { return m_azar.entre(1, nclientes - 1); };

    auto venta = [&](bool comentarios) {
        Documento d = documento_cliente(cliente(), dia_laborable());
        pon_lineas_venta(d, lineas_por_documento(), comentarios);
        return d;
    };

    // Quotes; about a third are accepted and become customer orders.
    llena(m_presupuestos, presupuesto(0.05), [&] { return venta(true); });
    numera(m_presupuestos, "Presupuestos de Venta");

    // Each quote has a 35% chance and is ordered 2 to 20 days later. The quotes were numbered
    // first, so the positions kept in origen stay right.
    qint64 resto = copia_documentos(m_presupuestos, m_pedidos, presupuesto(0.04), 0.35, 2, 20,
                                    [](Documento &d, const Documento &) { d.numero = 0; });
    llena(m_pedidos, resto, [&] { return venta(false); });
    numera(m_pedidos, "Pedidos de Clientes");
    // The text quotes the order's number, so it can be written only now. Sorting the orders did no
    // harm, since origen is stored in the order and points to the quotes.
    for (const Documento &d : m_pedidos)
        if (d.origen >= 0)
            m_presupuestos[size_t(d.origen)].documento = QStringLiteral("En Pedidos de Clientes nº %1").arg(d.numero);

    llena(m_proformas, presupuesto(0.02), [&] { return venta(true); });
    numera(m_proformas, "Facturas ProForma");

    // Delivery notes: most orders are served by one; the rest are sold over the counter.
    resto = copia_documentos(m_pedidos, m_albaranes, presupuesto(0.28), 0.7, 1, 12,
                             [](Documento &d, const Documento &p) {
                                 // The copy starts as a note that is not invoiced yet, and keeps
                                 // the number of the order it serves, which goes to the Pedido
                                 // Servido column.
                                 d.documento.clear();
                                 d.facturado = false;
                                 d.pedido = p.numero;
                             });
    llena(m_albaranes, resto, [&] { return venta(false); });
    numera(m_albaranes, "Albaranes de Venta");
    for (const Documento &d : m_albaranes)
        if (d.origen >= 0) {
            // The order is marked as served from the note that took it in, with the number the
            // note has just been given.
            Documento &p = m_pedidos[size_t(d.origen)];
            p.facturado = true;
            p.documento = QStringLiteral("En Albaran de Venta nº %1").arg(d.numero);
        }
}

void Generador::genera_partes()
{
    // Reports are about a customer's own machine, so without machines there is nothing to make,
    // and the share of lines goes unused.
    if (m_clientesConMaquina.empty())
        return;
    std::vector<int> tecnicos;
    for (const Persona &e : m_empleados)
        if (e.tecnico)
            tecnicos.push_back(e.codigo);
    // When there are no technicians the office staff do the work; if there are no employees at all
    // the list stays empty and the code below uses 0.
    if (tecnicos.empty())
        for (const Persona &e : m_empleados)
            tecnicos.push_back(e.codigo);
    for (qint64 resto = presupuesto(0.06); resto > 0;) {
        const int cliente = m_azar.de(m_clientesConMaquina);
        Documento d = documento_cliente(cliente, dia_laborable());
        d.maquina = m_azar.de(m_clientes[size_t(cliente)].maquinas);
        // The visit is within three days of the call, moved to a working day. Past the end of the
        // calendar it falls back to the day of the call, so inicio is always valid and never
        // before fecha.
        d.inicio = laborable_desde(d.fecha.addDays(m_azar.entre(0, 3)));
        if (!d.inicio.isValid())
            d.inicio = d.fecha;
        // Four out of five end on the day they start. A later end past the calendar falls back to
        // the start, which keeps fecha, inicio and fin in order.
        d.fin = m_azar.prob(0.8) ? d.inicio : laborable_desde(d.inicio.addDays(m_azar.entre(1, 3)));
        if (!d.fin.isValid())
            d.fin = d.inicio;
        d.garantia = m_azar.prob(0.15);
        d.empleado = tecnicos.empty() ? 0 : m_azar.de(tecnicos);   // the employee in charge
        const int trabajos = m_azar.entre(1, 3);
        int minuto = m_azar.entre(32, 44) * 15;   // starting between 8:00 and 11:00
        for (int i = 0; i < trabajos; ++i) {
            Linea l;
            l.trabajo = true;
            const int tecnico = i == 0 || tecnicos.empty() ? d.empleado : m_azar.de(tecnicos);
            l.empleado = tecnico;
            // The last job of a report with several is the travel; a report with one job has none.
            const bool desplazamiento = i == trabajos - 1 && trabajos > 1;
            // Offsets into kManoObra: 4 is travel, 2 urgent work in one case out of ten, and 0 or
            // 1 the ordinary hours.
            l.articulo = m_manoObra + (desplazamiento ? 4 : (m_azar.prob(0.1) ? 2 : m_azar.entre(0, 1)));
            const Articulo &a = m_articulos[size_t(l.articulo)];
            l.descripcion = desplazamiento ? a.descripcion : u(m_azar.de(kTrabajos));
            const int cuartos = desplazamiento ? 2 : m_azar.entre(2, 14);
            // Jobs follow one another without a gap. The limits of 23:00 and 23:45 keep the
            // minutes within the day, as hora_del_dia needs. A job of 6 quarters from 600 runs to
            // 690, 10:00 to 11:30, and counts as 1.5 hours.
            l.inicio = std::min(minuto, 23 * 60);
            l.fin = std::min(minuto + cuartos * 15, 23 * 60 + 45);
            minuto = l.fin;
            // Travel takes half an hour on the clock but is charged as one unit.
            l.cantidad = desplazamiento ? 1.0f : float(cuartos) / 4.0f;
            // The cost is the hourly price of the person who did the job, not that of the labour
            // article, which is just the fallback when there is nobody.
            l.coste = tecnico > 0 ? m_empleados[size_t(tecnico - 1)].precioHora : float(a.coste);
            // Under warranty the customer pays nothing, but the cost stays, so the report still
            // shows what the work took. The material lines are treated the same way further down.
            l.precio = d.garantia ? 0.0f : a.pvp[0];
            const Tercero &c = m_clientes[size_t(cliente)];
            l.iva = c.impuestos == QLatin1String("E") ? 0.0f : 21.0f;
            l.re = c.impuestos == QLatin1String("R") ? 5.2f : 0.0f;
            d.lineas.push_back(l);
        }
        // A report always keeps at least one material line, empty when no material was used.
        const int materiales = m_azar.entre(0, 4);
        // A copy of the header lets pon_lineas_venta see customer and machine while its lines stay
        // apart; they are appended after the labour, and d.lineas is never mixed.
        Documento m = d;
        m.lineas.clear();
        pon_lineas_venta(m, materiales, false);
        if (m.lineas.empty())
            m.lineas.push_back(Linea());
        for (Linea &l : m.lineas)
            if (d.garantia)
                l.precio = 0;
        d.lineas.insert(d.lineas.end(), m.lineas.begin(), m.lineas.end());
        resto -= qint64(d.lineas.size());
        m_partes.push_back(std::move(d));
    }
    numera(m_partes, "Partes de Asistencia");
}

void Generador::genera_tickets()
{
    const int cajas = std::max(1, m_t.cajas);
    std::vector<int> dependientes;
    for (const Persona &e : m_empleados)
        dependientes.push_back(e.codigo);
    for (qint64 resto = presupuesto(0.10); resto > 0;) {
        // One ticket in ten names a customer; the others go to the catch-all one. With no
        // customers the first test ends the condition, so no empty range is drawn from.
        const int cliente = m_t.clientes > 0 && m_azar.prob(0.1) ? m_azar.entre(1, m_t.clientes) : kClienteVarios;
        Documento d;
        d.fecha = m_azar.de(m_comercio);
        // Minutes of the day, from 9:00 to 20:30.
        d.hora = m_azar.entre(9 * 60, 20 * 60 + 30);
        d.tercero = cliente;
        d.caja = m_azar.entre(1, cajas);
        d.empleado = dependientes.empty() ? 0 : m_azar.de(dependientes);
        d.tarjeta = m_azar.prob(0.35);
        const int n = std::min(m_azar.entre(1, 5), m_azar.entre(1, 5));
        double total = 0;
        for (int i = 0; i < n; ++i) {
            // Counter sales are small parts and consumables.
            int art = m_materiales[size_t(m_azar.sesgado(int(m_materiales.size())))];
            // Draws again up to six times while the article costs more than 120, and then accepts
            // what it has. The limit ends the loop even if the whole range were expensive.
            for (int intento = 0; intento < 6 && m_articulos[size_t(art)].pvp[0] > 120; ++intento)
                art = m_materiales[size_t(m_azar.sesgado(int(m_materiales.size())))];
            const Articulo &a = m_articulos[size_t(art)];
            static const float iva[] = {21, 10, 4};
            Linea l;
            l.articulo = art;
            l.coste = float(a.coste);
            l.cantidad = float(std::min(m_azar.entre(1, 4), m_azar.entre(1, 4)));
            l.iva = iva[a.tipoImpuesto - 1];
            // A net price of 10 at 21% is stored as 12.10. Ticket lines are therefore gross,
            // unlike those of the other documents, and genera_facturas has to take the VAT out of
            // their sum.
            l.precio = float(redondea(a.pvp[0] * (1 + l.iva / 100.0)));   // VAT included
            total += double(l.precio) * double(l.cantidad);
            d.lineas.push_back(l);
        }
        total = redondea(total);
        // A card pays the exact amount. In cash the customer hands over the next multiple of 5:
        // for 12.10 that is 15.
        d.entrega = d.tarjeta ? float(total) : float(std::ceil(total / 5.0) * 5.0);
        resto -= qint64(d.lineas.size());
        m_tickets.push_back(std::move(d));
    }
    // Numbering comes before the deferred marks, so those are drawn in the final date order.
    numera(m_tickets, "Tickets de Venta");
    // Tickets of the last days are still deferred.
    for (Documento &t : m_tickets)
        if (t.fecha.daysTo(m_fin) < 3 && m_azar.prob(0.05))
            t.aplazado = true;
}

void Generador::genera_facturas()
{
    const int nclientes = int(m_clientes.size());
    // Four kinds of invoice share this budget: monthly ones, those of reports, cash closings, and
    // typed ones that fill whatever is left. If the first three use it up, no typed invoice is
    // added.
    qint64 resto = presupuesto(0.28);
    qint64 restoNotas = presupuesto(0.02);

    // Invoicing runs at each month's end: a customer's delivery notes of the month in one
    // invoice (or a second-series note), one "ALBARA" line per note. December is still open.
    std::map<std::tuple<int, int, int>, std::vector<int>> porMes;   // year, month, customer
    // The notes are numbered and sorted by now, so their positions can be stored. Grouping by
    // year, month and customer also puts each group's notes in date order.
    for (int i = 0; i < int(m_albaranes.size()); ++i) {
        const Documento &a = m_albaranes[size_t(i)];
        if (a.fecha.year() == kUltimoAno && a.fecha.month() == 12)
            continue;
        porMes[{a.fecha.year(), a.fecha.month(), a.tercero}].push_back(i);
    }
    // A map is walked in key order, so the random draws below meet the groups in the same order in
    // each run.
    for (const auto &[clave, notas] : porMes) {
        // One draw decides: below 0.85 an invoice, from there to 0.92 a second-series note, and
        // above it the group stays pending.
        const double r = m_azar.real();
        if (r >= 0.92)
            continue;   // not invoiced yet
        const bool nota = r >= 0.85;
        // The last working day of the month.
        const QDate siguiente = QDate(std::get<0>(clave), std::get<1>(clave), 1).addMonths(1);
        // Finds the first working day of the next month or later and steps back one. For June 2024
        // that is Monday 1 July, and the result is Friday 28 June. The first branch covers a
        // calendar with no earlier working day.
        auto it = std::lower_bound(m_laborables.begin(), m_laborables.end(), siguiente);
        const QDate fecha = it == m_laborables.begin() ? siguiente.addDays(-1) : *std::prev(it);
        Documento d = documento_cliente(std::get<2>(clave), fecha);
        d.maquina = -1;
        // The discount belongs to the notes and has been applied there. suma_lineas takes a
        // document's percentage off the accumulated VAT too, so leaving it here would discount the
        // notes' VAT twice.
        d.dpp = 0;
        d.gastos = 0;
        d.portes = 0;
        d.incluidos = notas;
        for (int n : notas) {
            const Documento &a = m_albaranes[size_t(n)];
            Linea l;
            // The line holds only the note's number; amounts are looked up when the totals are
            // needed. Expenses and carriage have no line, so they are added up in the header.
            l.albaran = a.numero;
            d.lineas.push_back(l);
            d.gastos += a.gastos;
            d.portes += a.portes;
        }
        (nota ? restoNotas : resto) -= qint64(d.lineas.size());
        (nota ? m_notas : m_facturas).push_back(std::move(d));
    }

    // Most assistance reports out of warranty are invoiced with their labour and material.
    for (int i = 0; i < int(m_partes.size()); ++i) {
        const Documento &p = m_partes[size_t(i)];
        // A report under warranty is left before a draw is made for it; of the others four in five
        // are invoiced.
        if (p.garantia || !m_azar.prob(0.8))
            continue;
        const QDate fecha = laborable_desde(p.fin.addDays(m_azar.entre(1, 5)));
        if (!fecha.isValid())
            continue;
        Documento d = documento_cliente(p.tercero, fecha);
        d.maquina = p.maquina;
        d.garantia = p.garantia;
        // Among the invoices only those made from a report have an origen, and the marking step
        // further down recognises them by it.
        d.origen = i;
        for (const Linea &l : p.lineas) {
            // Drops the blank material line that a report without material carries; on an invoice
            // it would be an empty row.
            if (l.articulo < 0 && l.descripcion.isEmpty())
                continue;
            Linea c = l;
            // On the invoice the labour becomes an ordinary line: hours and employee are cleared,
            // while description, quantity and price remain.
            c.trabajo = false;
            c.empleado = c.inicio = c.fin = 0;
            d.lineas.push_back(c);
        }
        resto -= qint64(d.lineas.size());
        m_facturas.push_back(std::move(d));
    }

    // Cash closings: once a week per register and payment kind, one invoice with one summary
    // line for the pending tickets. The last week is not closed yet.
    std::map<std::tuple<int, bool, qint64>, std::vector<int>> cierres;   // register, card, week
    // Day number 0 of the Julian count was a Monday, so dividing by 7 groups Monday to Sunday. The
    // calendar ends on Tuesday 31-12-2024, and the tickets of that Monday and Tuesday are left
    // open.
    const qint64 ultimaSemana = (m_fin.toJulianDay()) / 7;
    for (int i = 0; i < int(m_tickets.size()); ++i) {
        const Documento &t = m_tickets[size_t(i)];
        const qint64 semana = t.fecha.toJulianDay() / 7;
        // Deferred tickets are not paid yet, so they do not enter a closing and remain uninvoiced.
        if (t.aplazado || semana >= ultimaSemana)
            continue;
        cierres[{t.caja, t.tarjeta, semana}].push_back(i);
    }
    const float tipoCierre = 21.0f;   // the first tax type's rate
    for (const auto &[clave, tickets] : cierres) {
        QDate fecha;
        double importe = 0, coste = 0;
        for (int i : tickets) {
            const Documento &t = m_tickets[size_t(i)];
            // Ends as the date of the latest ticket. It starts as a null date, which compares
            // lower than any valid one.
            fecha = std::max(fecha, t.fecha);
            for (const Linea &l : t.lineas) {
                importe += double(l.precio) * double(l.cantidad) * (1 - l.descuento / 100.0);
                coste += double(l.coste) * double(l.cantidad);
            }
        }
        const bool tarjeta = std::get<1>(clave);
        Documento d = documento_cliente(kClienteVarios, fecha);
        d.maquina = -1;
        // documento_cliente has drawn its random extras by now; they are cleared because a closing
        // is a plain summary, and a leftover carriage charge would no longer match the money in
        // the till.
        d.dpp = d.gastos = d.portes = 0;
        d.representante = 0;
        d.comision = 0;
        d.transportista.clear();
        d.observaciones.clear();
        d.realizado.clear();
        d.cierre = true;
        d.tarjeta = tarjeta;
        d.caja = std::get<0>(clave);
        d.incluidos = tickets;
        // Kept as the sum of the tickets with VAT. escribe_tesoreria uses it as it is for the
        // receipt, so the rounding of the net price below does not change the amount collected.
        d.total = redondea(importe);
        Linea l;
        l.descripcion = (tarjeta ? QStringLiteral("Tickets de Tarjeta ") : QStringLiteral("Tickets en Efectivo ")) +
                        fecha_texto(fecha);
        l.coste = float(redondea(coste));
        l.cantidad = 1;
        // Takes the VAT out of the gross sum: 121.00 / 1.21 is a net 100.00, to which the line's
        // rate is then added again.
        l.precio = float(redondea(d.total / (tipoCierre / 100.0 + 1)));
        l.iva = tipoCierre;
        d.lineas.push_back(l);
        resto -= 1;
        m_facturas.push_back(std::move(d));
    }

    // The rest are invoices typed line by line.
    llena(m_facturas, resto, [&] {
        // Typed invoices carry lines of their own, so they keep the customer's discount and may
        // concern a machine.
        Documento d = documento_cliente(m_azar.entre(1, nclientes - 1), dia_laborable());
        pon_lineas_venta(d, lineas_por_documento(), true);
        return d;
    });
    llena(m_notas, restoNotas, [&] {
        Documento d = documento_cliente(m_azar.entre(1, nclientes - 1), dia_laborable());
        // Notes are kept short, four lines at most.
        pon_lineas_venta(d, std::min(lineas_por_documento(), 4), false);
        return d;
    });
    // All invoices are in the list by now, whatever their kind, so one sort gives them a single
    // series by date. The marks below need the final numbers.
    numera(m_facturas, "Facturas de Venta");
    numera(m_notas, "Notas de Venta");

    for (const Documento &f : m_facturas) {
        const QString numero = numero7(f.numero);
        // cierre is tested first because a closing also has incluidos, but those are positions in
        // m_tickets; read as delivery notes they would mark the wrong documents.
        if (f.cierre) {
            for (int i : f.incluidos) {
                Documento &t = m_tickets[size_t(i)];
                t.facturado = true;
                t.documento = QStringLiteral("En Factura nº %1").arg(f.numero);
                m_ticketsEnFacturas.push_back({f.numero, t.numero});
            }
        } else if (!f.incluidos.empty()) {
            for (int i : f.incluidos) {
                m_albaranes[size_t(i)].facturado = true;
                m_albaranes[size_t(i)].documento = QStringLiteral("En Factura de Venta nº ") + numero;
            }
        } else if (f.origen >= 0) {
            Documento &p = m_partes[size_t(f.origen)];
            p.facturado = true;
            p.documento = QStringLiteral("En Facturas de Venta nº %1").arg(f.numero);
        }
    }
    for (const Documento &n : m_notas)
        for (int i : n.incluidos) {
            // The same marking for the second series. A delivery note is in one group, so it is
            // marked by an invoice or by a note, never by both.
            m_albaranes[size_t(i)].facturado = true;
            m_albaranes[size_t(i)].documento = QStringLiteral("En Nota de Venta nº ") + numero7(n.numero);
        }
}

void Generador::genera_compras()
{
    // Position 0 is the catch-all supplier; without another one there is nobody to buy from.
    if (m_proveedores.size() < 2)
        return;
    const int nproveedores = int(m_proveedores.size());
    auto proveedor = [&] { return m_azar.entre(1, nproveedores - 1); };
    const int ano = kUltimoAno % 100;

    // The standard purchase: a random supplier and day and lines of his articles. It fills orders,
    // delivery notes and invoices alike.
    auto compra = [&] {
        Documento d = documento_proveedor(proveedor(), dia_laborable());
        pon_lineas_compra(d, lineas_por_documento());
        return d;
    };
    llena(m_pedidosCompra, presupuesto(0.03), compra);
    numera(m_pedidosCompra, "Pedidos a Proveedores");

    // Received orders become delivery notes that name them.
    const qint64 resto = copia_documentos(m_pedidosCompra, m_albaranesCompra, presupuesto(0.06), 0.75, 2, 15,
                                          [](Documento &d, const Documento &p) { d.pedido = p.numero; });
    llena(m_albaranesCompra, resto, compra);
    numera(m_albaranesCompra, "Albaranes de Compra");
    // References are drawn after the numbering, so they follow the final order of the list. The
    // order that a note came from is marked as received in the same pass.
    for (Documento &d : m_albaranesCompra) {
        d.suReferencia = QStringLiteral("AL%1-%2").arg(ano).arg(m_azar.entre(1, 99999), 5, 10, QLatin1Char('0'));
        if (d.origen >= 0) {
            Documento &p = m_pedidosCompra[size_t(d.origen)];
            p.facturado = true;
            p.documento = QStringLiteral("En Albaran de Compra nº %1").arg(d.numero);
        }
    }

    // Registering a delivery note makes an invoice (or a second-series note) with one "ALBARA" line.
    qint64 restoFacturas = presupuesto(0.04), restoNotas = presupuesto(0.02);
    for (int i = 0; i < int(m_albaranesCompra.size()); ++i) {
        const Documento &a = m_albaranesCompra[size_t(i)];
        const double r = m_azar.real();
        // One draw per delivery note: below 0.82 an invoice, up to 0.9 a second-series note, and
        // the rest stay unregistered. Unlike sales, each note gets a document of its own.
        if (r >= 0.9)
            continue;
        const bool nota = r >= 0.82;
        // Registered up to 20 days after arrival; past the end of the calendar the note stays
        // pending.
        const QDate fecha = laborable_desde(a.fecha.addDays(m_azar.entre(0, 20)));
        if (!fecha.isValid())
            continue;
        Documento d = documento_proveedor(a.tercero, fecha);
        // The discount is already inside the delivery note that the line refers to, so it is not
        // repeated; the carriage is carried over in the header.
        d.dpp = 0;
        d.portes = a.portes;
        d.incluidos = {i};
        Linea l;
        l.albaran = a.numero;
        d.lineas.push_back(l);
        (nota ? restoNotas : restoFacturas) -= 1;
        (nota ? m_notasCompra : m_facturasCompra).push_back(std::move(d));
    }
    llena(m_facturasCompra, restoFacturas, compra);
    llena(m_notasCompra, restoNotas, [&] {
        Documento d = documento_proveedor(proveedor(), dia_laborable());
        pon_lineas_compra(d, std::min(lineas_por_documento(), 3));
        return d;
    });
    numera(m_facturasCompra, "Facturas de Compra");
    numera(m_notasCompra, "Notas de Compra");
    // The list is final and numbered, so the supplier's reference and the mark on the delivery
    // note can be made in one pass. Typed invoices have no incluidos and get just the reference.
    for (Documento &f : m_facturasCompra) {
        f.suReferencia = QStringLiteral("F%1/%2").arg(ano).arg(m_azar.entre(1, 999999), 6, 10, QLatin1Char('0'));
        for (int i : f.incluidos) {
            m_albaranesCompra[size_t(i)].facturado = true;
            m_albaranesCompra[size_t(i)].documento = QStringLiteral("En Facturas de Compra nº %1").arg(f.numero);
        }
    }
    for (Documento &n : m_notasCompra) {
        n.suReferencia = QStringLiteral("N%1-%2").arg(ano).arg(m_azar.entre(1, 9999), 4, 10, QLatin1Char('0'));
        for (int i : n.incluidos) {
            m_albaranesCompra[size_t(i)].facturado = true;
            m_albaranesCompra[size_t(i)].documento = QStringLiteral("En Notas de Compra nº %1").arg(n.numero);
        }
    }
    for (Documento &p : m_pedidosCompra)
        if (m_azar.prob(0.5))
            p.suReferencia = QStringLiteral("P%1-%2").arg(ano).arg(m_azar.entre(1, 9999), 4, 10, QLatin1Char('0'));
}

// Stock moves with delivery notes, invoice and note lines of their own, and tickets.
void Generador::mueve_stock()
{
    // Adds the quantities with the given sign. A line that names a delivery note has no article,
    // so an invoice does not move the same goods again; nor does the summary line of a closing,
    // whose tickets count by themselves. Labour is left out.
    auto mueve = [&](const Documentos &v, double signo) {
        for (const Documento &d : v)
            for (const Linea &l : d.lineas)
                if (l.articulo >= 0 && !m_articulos[size_t(l.articulo)].manoObra)
                    m_articulos[size_t(l.articulo)].movimiento += signo * double(l.cantidad);
    };
    mueve(m_albaranes, -1);
    // This also counts the material of invoiced reports, which are not passed to mueve themselves.
    mueve(m_facturas, -1);
    mueve(m_notas, -1);
    mueve(m_tickets, -1);
    mueve(m_albaranesCompra, 1);
    mueve(m_facturasCompra, 1);
    // Raising the opening stock comes last, when all movements are in. An article that starts with
    // 10 and moves by -37 gets 37 plus 0 to 20, and so ends between 0 and 20.
    mueve(m_notasCompra, 1);
    // The opening stock covered what was sold, so no article ends below zero.
    for (Articulo &a : m_articulos)
        if (!a.manoObra && a.stockInicial + a.movimiento < 0)
            a.stockInicial = std::ceil(-a.movimiento) + m_azar.entre(0, 20);
}

// ---- totals ----

const Documento *Generador::busca(const Documentos &v, qint32 numero) const
{
    // A binary search, so the list must have gone through numera, which leaves the numbers
    // ascending. Returns null for an unknown number; the pointer is good while the list is not
    // changed.
    auto it = std::lower_bound(v.begin(), v.end(), numero,
                               [](const Documento &d, qint32 n) { return d.numero < n; });
    return it != v.end() && it->numero == numero ? &*it : nullptr;
}

Generador::Suma Generador::suma_lineas(const Documento &d, const Documentos *albaranes) const
{
    Suma s;
    double bruto = 0;
    for (const Linea &l : d.lineas) {
        if (l.albaran) {
            if (const Documento *a = albaranes ? busca(*albaranes, l.albaran) : nullptr) {
                // The included note is summed with its own discount. Passing nullptr ends the
                // recursion at one level, as a delivery note has no notes inside it.
                const Suma n = suma_lineas(*a, nullptr);
                s.neto += n.neto;
                s.iva += n.iva;
                s.re += n.re;
                s.dpp += n.dpp;
            }
            continue;
        }
        // The price is rounded before multiplying: 12.10 times 3 less 10% is 32.67. The product
        // itself is not rounded here.
        const double neto = redondea(l.precio) * double(l.cantidad) * (1 - double(l.descuento) / 100.0);
        bruto += neto;
        s.iva += neto * double(l.iva) / 100.0;
        s.re += neto * double(l.re) / 100.0;
    }
    // The discount applies to the lines of this document. With 100 net, 21 of VAT and 2% it is 2,
    // and leaves 98 and 20.58. bruto is kept apart from s.neto because the latter already holds
    // the notes' discounted net.
    const double dpp = bruto * double(d.dpp) / 100.0;
    s.iva -= s.iva * double(d.dpp) / 100.0;
    s.re -= s.re * double(d.dpp) / 100.0;
    s.neto += bruto - dpp;
    s.dpp += dpp;
    return s;
}

double Generador::total(const Documento &d, const Documentos *albaranes) const
{
    // The TOTAL as the program shows it (its rows, their taxes, expenses and carriage), so that
    // the schedules written here add up to it.
    std::deque<calculos::DocumentoTotales> notas;
    // Converts a document and, through self, the notes it includes. A lambda cannot name itself,
    // so it is handed to itself as an argument.
    const auto para_totales = [&](const Documento &x, const auto &self) -> calculos::DocumentoTotales {
        calculos::DocumentoTotales t;
        t.moneda = 2;
        t.descuento_pp = x.dpp;
        t.gastos = x.gastos;
        t.portes = x.portes;
        for (const Linea &l : x.lineas) {
            calculos::LineaTotales m;
            if (l.albaran) {
                m.albaran = true;
                // If the note is not found, the line keeps albaran set and incluido at its
                // default.
                if (const Documento *a = albaranes ? busca(*albaranes, l.albaran) : nullptr)
                    m.incluido = &notas.emplace_back(self(*a, self));
            } else {
                m.cantidad = l.cantidad;
                m.precio = l.precio;
                m.descuento = l.descuento;
                m.iva = l.iva;
                m.re = l.re;
            }
            t.lineas.push_back(m);
        }
        return t;
    };
    // The company's decimals as written in "Datos Empresa": the defaults.
    return calculos::calcula_totales(para_totales(d, para_totales), calculos::ReglasTotales()).total;
}

// ---- writing ----

void Generador::escribe_maestros()
{
    {
        // Each table has its own block, so its prepared statement is released before the next one
        // is made. The values of a row must follow the order of the names; the constructor checks
        // the names and each row its count, but not the order.
        Insercion ins(m_db, u("Datos Empresa"),
                      campos({"Codigo", "Nombre", "Razon Social", "Año", "Actividad", "Domicilio", "Codigo Postal",
                              "Poblacion", "Provincia", "Pais", "Telefono 1", "Telefono 2", "Fax", "E-Mail", "Web",
                              "NIF", "Afiliacion", "Registro Mercantil", "Observaciones", "Decimales Pesetas",
                              "Decimales Euros", "Decimales Cantidades", "Decimales Descuento", "Moneda Principal",
                              "Dual", "Avisar Riesgo", "Actualizar PVP", "Contraseña", "Tickets Rapidos",
                              "Cliente Tickets", "Cliente Tarjeta", "Caja Recibos", "Caja Pagos", "Estado",
                              "Archivo Imagen"}));
        // The company number is the file's: "01.MDB" is company 1.
        const QString base = QFileInfo(m_db.path()).completeBaseName().section(QLatin1Char('.'), 0, 0);
        bool ok = false;
        // While the file is being written its name ends in .tmp: "01.MDB.tmp" loses the last
        // suffix, and the part before the first dot gives 1.
        int codigo = base.toInt(&ok);
        // A name that is not a number from 1 to 99 makes the file company 1.
        if (!ok || codigo < 1 || codigo > 99)
            codigo = 1;
        ins.fila({codigo, u("Servicios Técnicos Demo"), u("Servicios Técnicos Demo S.L."), kUltimoAno,
                  u("Reparación y mantenimiento de maquinaria"), u("Avenida del Puerto, 125"), 46023,
                  m_poblacionEmpresa, u("Valencia"), u("España"), u("963 301 245"), u("963 301 246"),
                  u("963 301 247"), u("info@stdemo.es"), u("www.stdemo.es"), cif(m_azar, 'B'), u("46/10234567/81"),
                  u("Registro Mercantil de Valencia, Tomo 8123, Libro 5412, Folio 88, Hoja V-104512"),
                  u("Servicio técnico oficial de electrodomésticos, climatización y calefacción."), 0, 2, 2, 2, 2,
                  false, true, false, QString(), false, kClienteVarios, kClienteVarios, 1, 1, u("Pendiente"),
                  QString()});
    }
    {
        Insercion ins(m_db, u("Tipos de Impuestos"), campos({"Codigo", "Nombre", "IVA", "Recargo", "Observaciones"}));
        // Codes and rates must agree with the arrays in linea_venta, linea_compra and
        // genera_tickets, which use the code minus one as position.
        ins.fila({1, u("I.V.A. General"), 21.0f, 5.2f, u("Tipo general")});
        ins.fila({2, u("I.V.A. Reducido"), 10.0f, 1.4f, QString()});
        ins.fila({3, u("I.V.A. Superreducido"), 4.0f, 0.5f, QString()});
    }
    {
        Insercion ins(m_db, u("Familias"), campos({"Codigo", "Nombre", "Observaciones"}));
        ins.fila({0, u("Varios"), QString()});
        const auto &fams = familias();
        for (size_t i = 0; i < fams.size(); ++i)
            ins.fila({int(i) + 1, u(fams[i].nombre), QString()});
        // The code after the last family is the one genera_articulos gave to the labour articles.
        ins.fila({int(fams.size()) + 1, u("Mano de Obra"), u("Horas de trabajo y desplazamientos")});
    }
    {
        Insercion ins(m_db, u("Zonas"), campos({"Codigo", "Nombre", "Observaciones"}));
        for (int i = 0; i < int(std::size(kZonas)); ++i)
            ins.fila({i, u(kZonas[i]), QString()});
    }
    {
        Insercion ins(m_db, u("Tipos de Maquinas"), campos({"Codigo", "Nombre", "Observaciones"}));
        ins.fila({0, u("Otros"), QString()});
        for (int i = 0; i < int(std::size(kTiposMaquina)); ++i)
            ins.fila({i + 1, u(kTiposMaquina[i].nombre), QString()});
    }
    {
        Insercion ins(m_db, u("Cajas"), campos({"Codigo", "Nombre", "Saldo Inicial", "Ubicacion", "Observaciones"}));
        // Names for the first four registers; further ones are called Caja 5 and so on. There is
        // always at least one, as the receipts use register 1. The opening balance is 50 to 300 in
        // steps of 50.
        static const char *const nombres[] = {"Caja Tienda", "Caja Taller", "Caja Almacén", "Caja Mostrador 2"};
        for (int i = 1; i <= std::max(1, m_t.cajas); ++i)
            ins.fila({i, i <= 4 ? u(nombres[i - 1]) : QStringLiteral("Caja %1").arg(i), float(m_azar.entre(1, 6) * 50),
                      i == 2 ? u("Taller") : u("Tienda"), QString()});
    }
    {
        QStringList c = campos({"Codigo", "Numero Pagos", "Nombre"});
        // Builds the twelve pairs of columns in the order days, percentage. The rows below fill
        // them in that same order.
        for (int k = 1; k <= 12; ++k)
            c << QStringLiteral("Dias Pago %1").arg(k) << QStringLiteral("Porcentaje Pago %1").arg(k);
        Insercion ins(m_db, u("Formas de Pago"), c);
        for (const FormaPago &f : m_formasPago) {
            QVariantList v{f.codigo, int(f.plazos.size()), u(f.nombre)};
            // Unused instalments are written as zeros, so that a row has all of its values; a
            // payment in two parts leaves ten pairs at zero.
            for (size_t k = 0; k < 12; ++k) {
                v << (k < f.plazos.size() ? f.plazos[k].first : 0);
                v << (k < f.plazos.size() ? f.plazos[k].second : 0.0f);
            }
            ins.fila(v);
        }
    }
    {
        Insercion ins(m_db, u("Representantes"),
                      campos({"Codigo", "Nombre", "Domicilio", "Codigo Postal", "Poblacion", "Provincia", "Pais",
                              "Telefono 1", "Telefono 2", "Fax", "E-Mail", "NIF", "Comision", "Aplicar Comision",
                              "Antiguedad", "Archivo Imagen", "Banco", "Domicilio Banco", "Codigo Postal Banco",
                              "Poblacion Banco", "Entidad", "Sucursal", "DC", "Cuenta", "Observaciones", "IBAN"}));
        for (const Persona &p : m_representantes)
            ins.fila({p.codigo, p.nombre, p.domicilio, p.cp, p.poblacion, p.provincia, u("España"), p.telefono1,
                      p.telefono2, QString(), p.email, p.nif, p.comision, p.aplicar, p.antiguedad, QString(),
                      p.banco.nombre, QString(), p.cp, p.poblacion, p.banco.entidad, p.banco.sucursal, p.banco.dc,
                      p.banco.cuenta, QString(), p.banco.iban});
    }
    {
        Insercion ins(m_db, u("Empleados"),
                      campos({"Codigo", "Nombre", "Domicilio", "Codigo Postal", "Poblacion", "Provincia", "Pais",
                              "Telefono 1", "Telefono 2", "Fax", "E-Mail", "NIF", "Antiguedad", "Archivo Imagen",
                              "Precio Hora", "Afiliacion", "Registro", "Banco", "Domicilio Banco",
                              "Codigo Postal Banco", "Poblacion Banco", "Provincia Banco", "Pais Banco", "Entidad",
                              "Sucursal", "DC", "Cuenta", "Observaciones", "IBAN"}));
        for (const Persona &p : m_empleados)
            ins.fila({p.codigo, p.nombre, p.domicilio, p.cp, p.poblacion, p.provincia, u("España"), p.telefono1,
                      p.telefono2, QString(), p.email, p.nif, p.antiguedad, QString(), p.precioHora, p.afiliacion,
                      p.registro, p.banco.nombre, QString(), p.cp, p.poblacion, p.provincia, u("España"),
                      p.banco.entidad, p.banco.sucursal, p.banco.dc, p.banco.cuenta, QString(), p.banco.iban});
    }
    {
        Insercion ins(m_db, u("Clientes"),
                      campos({"Codigo", "Razon Social", "Titular", "Domicilio", "Codigo Postal", "Poblacion",
                              "Provincia", "Pais", "Telefono 1", "Telefono 2", "Fax", "E-Mail", "Web", "NIF", "Zona",
                              "Persona Contacto", "Telefono Contacto", "Representante", "Archivo Imagen",
                              "Observaciones", "Tarifa", "Tabla Descuento", "Descuento PP", "Impuestos", "Copias",
                              "Forma de Pago", "Dia Pago 1", "Dia Pago 2", "Banco", "Domicilio Banco",
                              "Codigo Postal Banco", "Poblacion Banco", "Provincia Banco", "Pais Banco", "Entidad",
                              "Sucursal", "DC", "Cuenta", "Portes", "Domicilio Envio", "Codigo Postal Envio",
                              "Poblacion Envio", "Provincia Envio", "Pais Envio", "Antiguedad", "Riesgo", "Aviso",
                              "Publicidad", "IBAN", "BIC", "FechaFirma"}));
        for (const Tercero &c : m_clientes) {
            // The catch-all customer has no account. The flag blanks the address columns of the
            // bank too, which would otherwise show the customer's own town.
            const bool banco = c.codigo != kClienteVarios;
            ins.fila({c.codigo, c.razon, c.titular, c.domicilio, c.cp, c.poblacion, c.provincia, c.pais, c.telefono1,
                      c.telefono2, c.fax, c.email, c.web, c.nif, c.zona, c.contacto, c.telefonoContacto,
                      c.representante, QString(), c.observaciones, c.tarifa, 0, c.dpp, c.impuestos, 1, c.formaPago,
                      c.diaPago1, c.diaPago2, banco ? c.banco.nombre : QString(), QString(), banco ? c.cp : 0,
                      banco ? c.poblacion : QString(), banco ? c.provincia : QString(), banco ? c.pais : QString(),
                      banco ? c.banco.entidad : QString(), banco ? c.banco.sucursal : QString(),
                      banco ? c.banco.dc : QString(), banco ? c.banco.cuenta : QString(), c.portes, QString(), 0,
                      QString(), QString(), QString(), c.antiguedad, c.riesgo, c.aviso, c.publicidad,
                      banco ? c.banco.iban : QString(), banco ? c.banco.bic : QString(),
                      c.firma.isValid() ? QVariant(c.firma) : QVariant(db::emptyDate())});
        }
    }
    {
        Insercion ins(m_db, u("Proveedores"),
                      campos({"Codigo", "Razon Social", "Tipo Proveedor", "Titular", "Domicilio", "Codigo Postal",
                              "Poblacion", "Provincia", "Pais", "Telefono 1", "Telefono 2", "Fax", "E-Mail", "Web",
                              "NIF", "Codigo Cliente", "Persona Contacto", "Telefono Contacto", "Archivo Imagen",
                              "Observaciones", "Tabla Descuento", "Descuento PP", "Impuestos", "Forma de Pago",
                              "Dia Pago 1", "Dia Pago 2", "Banco", "Domicilio Banco", "Codigo Postal Banco",
                              "Poblacion Banco", "Provincia Banco", "Pais Banco", "Entidad", "Sucursal", "DC",
                              "Cuenta", "Portes", "Domicilio Envio", "Codigo Postal Envio", "Poblacion Envio",
                              "Provincia Envio", "Pais Envio", "Antiguedad", "Riesgo", "Aviso", "IBAN"}));
        // The code itself serves as the flag here: for supplier 0 the bank columns stay blank, as
        // for customer 0.
        for (const Tercero &p : m_proveedores)
            ins.fila({p.codigo, p.razon, p.tipo, p.titular, p.domicilio, p.cp, p.poblacion, p.provincia, p.pais,
                      p.telefono1, p.telefono2, p.fax, p.email, p.web, p.nif, p.codigoCliente, p.contacto,
                      p.telefonoContacto, QString(), QString(), 0, p.dpp, p.impuestos, p.formaPago, 0, 0,
                      p.codigo ? p.banco.nombre : QString(), QString(), p.codigo ? p.cp : 0,
                      p.codigo ? p.poblacion : QString(), p.codigo ? p.provincia : QString(),
                      p.codigo ? p.pais : QString(), p.codigo ? p.banco.entidad : QString(),
                      p.codigo ? p.banco.sucursal : QString(), p.codigo ? p.banco.dc : QString(),
                      p.codigo ? p.banco.cuenta : QString(), p.portes, QString(), 0, QString(), QString(), QString(),
                      p.antiguedad, 0.0f, QString(), p.codigo ? p.banco.iban : QString()});
    }
    {
        // Notes on a few customers and machines.
        Insercion ins(m_db, u("Anotaciones"), campos({"Fichero", "Codigo", "Linea", "Fecha", "Descripcion"}));
        static const char *const notas[] = {"Llamar para la revisión anual", "Pendiente de presupuesto de caldera",
                                            "Prefiere visitas por la tarde", "Pide factura por correo electrónico",
                                            "Tiene contrato de mantenimiento"};
        for (const Tercero &c : m_clientes) {
            // Testing the code first means that no value is drawn for the catch-all customer. One
            // customer in twenty gets notes, numbered from 1 for each.
            if (c.codigo == kClienteVarios || !m_azar.prob(0.05))
                continue;
            const int n = m_azar.entre(1, 3);
            for (int l = 1; l <= n; ++l)
                ins.fila({u("Clientes"), QString::number(c.codigo), l, fecha_texto(dia_laborable()),
                          u(m_azar.de(notas))});
        }
    }
    {
        Insercion ins(m_db, u("Ofertas"),
                      campos({"Codigo", "Nombre", "Importe", "Descuento", "Cantidad 1", "Cantidad 2", "Validez",
                              "Desde", "Hasta", "Dia Semana", "Mensaje Oferta", "Texto Mensaje"}));
        const QDate vacia = db::emptyDate().date();
        // Codes 1 and 2 are the ones that genera_articulos puts in the articles. The first offer
        // charges 2 units for each 3, the second takes 10% off in the last two months of the data.
        ins.fila({1, u("3 x 2 en consumibles"), 0.0f, 0.0f, 3.0f, 2.0f, false, vacia, vacia, 0, true,
                  u("¡Lleve 3 y pague 2!")});
        ins.fila({2, u("10% en herramientas"), 0.0f, 10.0f, 0.0f, 0.0f, true, QDate(kUltimoAno, 11, 1),
                  QDate(kUltimoAno, 12, 31), 0, false, QString()});
        // Not assigned to any article; it is in the table as an example of an offer tied to a
        // weekday.
        ins.fila({3, u("Sábados 5% de descuento"), 0.0f, 5.0f, 0.0f, 0.0f, false, vacia, vacia, 6, false, QString()});
    }
}

void Generador::escribe_articulos()
{
    // Runs after mueve_stock, as the stock column is the opening stock plus all movements. The
    // purchase prices are written equal to the cost, which is what the purchase lines used.
    Insercion ins(m_db, u("Articulos"),
                  campos({"Referencia", "Descripcion", "Familia", "Tipo Impuesto", "Proveedor 1", "Proveedor 2",
                          "Proveedor 3", "Referencia Proveedor 1", "Precio Compra Proveedor 1", "Tipo Articulo",
                          "No Actualizar Stock", "Ubicacion", "Stock", "Stock Inicial", "Stock Minimo",
                          "No Avisar Stock", "Stock Maximo", "Stock Optimo", "Minimo Vender", "Minimo Comprar",
                          "Descripcion Corta", "PVP 1", "PVP 2", "PVP 3", "PVP 4", "PVP 5", "PVP 6", "PVP 7", "PVP 8",
                          "PVP 9", "Precio Medio Compra", "Ultimo Precio Compra", "Oferta", "Beneficio PVP 1",
                          "Beneficio PVP 2", "Beneficio PVP 3", "Beneficio PVP 4", "Beneficio PVP 5",
                          "Beneficio PVP 6", "Beneficio PVP 7", "Beneficio PVP 8", "Beneficio PVP 9",
                          "Unidad Medida", "Peso", "Fecha Alta", "Dias Garantia", "Unidades Bulto", "Compuesto"}));
    for (const Articulo &a : m_articulos) {
        const auto &p = a.pvp;
        const auto &b = a.beneficio;
        ins.fila({a.referencia, a.descripcion, a.familia, a.tipoImpuesto, a.proveedor, 0, 0, a.refProveedor,
                  float(a.coste), a.manoObra ? u("Mano de Obra") : u("Material"), a.manoObra, a.ubicacion,
                  a.manoObra ? 0.0 : a.stockInicial + a.movimiento, a.stockInicial, a.stockMinimo, a.manoObra,
                  a.manoObra ? 0.0 : 100.0, a.manoObra ? 0.0f : 20.0f, 0.0f, 0.0f, a.corta, p[0], p[1], p[2], p[3],
                  p[4], p[5], p[6], p[7], p[8], float(a.coste), float(a.coste), a.oferta, b[0], b[1], b[2], b[3],
                  b[4], b[5], b[6], b[7], b[8], a.unidad, a.peso, a.alta, a.garantia, a.bulto, a.compuesto});
    }
    // The kits' components: three or four other articles each.
    Insercion comp(m_db, u("Articulos Compuestos"),
                   campos({"Articulo", "Linea", "Referencia", "Descripcion", "Cantidad", "Precio"}));
    for (const Articulo &a : m_articulos) {
        if (!a.compuesto)
            continue;
        // Components come from the kit's own family. Only materials are marked as kits, so the
        // family code minus one is a valid position; the labour family would be past the end.
        const auto &fam = m_porFamilia[size_t(a.familia - 1)];
        const int n = m_azar.entre(3, 4);
        for (int l = 1; l <= n; ++l) {
            const Articulo &c = m_articulos[size_t(m_azar.de(fam))];
            comp.fila({a.referencia, l, c.referencia, c.descripcion, float(m_azar.entre(1, 3)), c.pvp[0]});
        }
    }
    // EAN-13 barcodes on most material articles.
    Insercion barras(m_db, u("Articulos por Codigos de Barras"), campos({"Articulo", "Codigo Barras"}));
    for (const Articulo &a : m_articulos) {
        if (a.manoObra || !m_azar.prob(0.6))
            continue;
        // Twelve digits, of which 84 is fixed; the thirteenth is computed from them.
        QString ean = QStringLiteral("84") + digitos(m_azar, 10);
        int suma = 0;
        // Digits at even positions count once and the others three times. For 840000000001 the sum
        // is 8 + 12 + 3 = 23, so the check digit is 7; the outer modulo turns a 10 into 0.
        for (int i = 0; i < 12; ++i)
            suma += ean[i].digitValue() * (i % 2 ? 3 : 1);
        ean += QString::number((10 - suma % 10) % 10);
        barras.fila({a.referencia, ean});
    }
    // Special prices for some customers.
    Insercion precios(m_db, u("Precios Venta"), campos({"Articulo", "Cliente", "Precio", "Descuento"}));
    // One special price per hundred customers and at least ten: 10 in the demo and 1,000 in the
    // large size. Without customers there are none.
    const int especiales = m_t.clientes > 0 ? std::max(10, m_t.clientes / 100) : 0;
    for (int i = 0; i < especiales; ++i) {
        const Articulo &a = m_articulos[size_t(m_materiales[size_t(m_azar.sesgado(int(m_materiales.size())))])];
        // Each row sets either a price, 10% below the first list, or a discount, and leaves the
        // other at zero.
        const bool precio = m_azar.prob(0.5);
        precios.fila({a.referencia, m_azar.entre(1, m_t.clientes), precio ? float(redondea(a.pvp[0] * 0.9)) : 0.0f,
                      precio ? 0.0f : float(m_azar.de({5.0, 10.0, 15.0}))});
    }
}

void Generador::escribe_maquinas()
{
    Insercion ins(m_db, u("Maquinas"),
                  campos({"Codigo", "Tipo Maquina", "Marca", "Modelo", "Color", "Cliente", "Numero Serie",
                          "Fecha Compra", "Numero Chasis", "Fecha Fabricacion", "Numero Serie 2", "Numero Serie 3",
                          "Empleado", "Numero Garantia", "Fecha Inicio Garantia", "Fecha Fin Garantia",
                          "Numero Contrato", "Fecha Inicio Contrato", "Fecha Fin Contrato", "Archivo Imagen",
                          "Observaciones"}));
    // The database's own empty date, stored where a machine has no warranty or contract.
    const QDate vacia = db::emptyDate().date();
    for (const Maquina &m : m_maquinas) {
        // The texts decide: a machine with a warranty number is covered for three years from the
        // purchase, and one with a contract for the whole last year. The date of manufacture is
        // set 90 days before the purchase.
        const bool garantia = !m.garantia.isEmpty(), contrato = !m.contrato.isEmpty();
        ins.fila({m.codigo, m.tipo, m.marca, m.modelo, m.color, m.cliente, m.serie, m.compra, QString(),
                  m.compra.addDays(-90), QString(), QString(), m.empleado, m.garantia,
                  garantia ? m.compra : vacia, garantia ? m.compra.addYears(3) : vacia, m.contrato,
                  contrato ? QDate(kUltimoAno, 1, 1) : vacia, contrato ? QDate(kUltimoAno, 12, 31) : vacia,
                  QString(), QString()});
    }
}

void Generador::escribe_cabeceras_venta(const QString &tipo, const Documentos &v, bool cierreCaja, bool pedidoServido)
{
    // Writes the headers of one sales table. Quotes, orders, delivery notes, invoices and notes
    // have these columns in common, and the two flags add the ones that just some tables have.
    QStringList c = campos({"Numero", "Fecha", "Moneda", "Maquina", "Cliente", "Persona Contacto", "Fecha Aviso",
                            "Garantia", "Observaciones", "Representante", "Comision", "Aplicar Comision",
                            "Forma de Pago", "Fecha Caducidad", "Realizado por", "Facturado", "Documento",
                            "Razon Social", "Domicilio", "Codigo Postal", "Poblacion", "Provincia", "Pais", "Telefono",
                            "Notas", "Transportista", "Tipo Portes", "Descuento PP", "Gastos", "Portes"});
    // The optional names are added in this order, and the optional values below must follow it, or
    // they would be stored in each other's column.
    if (cierreCaja)
        c << QStringLiteral("Cierre Caja");
    if (pedidoServido)
        c << QStringLiteral("Pedido Servido");
    Insercion ins(m_db, QStringLiteral("Cabecera ") + tipo, c);
    // Quotes expire after 30 days; the other kinds store the empty date.
    const bool presupuesto = tipo == QLatin1String("Presupuestos de Venta");
    const QDate vacia = db::emptyDate().date();
    for (const Documento &d : v) {
        // Name and address are copied into the header, as the document keeps its own and does not
        // depend on the customer's record.
        const Tercero &t = m_clientes[size_t(d.tercero)];
        // The basis for the commission belongs to the representative; without one the column gets
        // "Total".
        const QString aplicar = d.representante ? m_representantes[size_t(d.representante - 1)].aplicar
                                                : QStringLiteral("Total");
        QVariantList fila{d.numero, d.fecha, 2, d.maquina >= 0 ? m_maquinas[size_t(d.maquina)].codigo : QString(),
                          d.tercero, t.contacto, d.fecha, d.garantia, d.observaciones, d.representante, d.comision,
                          aplicar, d.formaPago, presupuesto ? d.fecha.addDays(30) : vacia, d.realizado, d.facturado,
                          d.documento, t.razon, t.domicilio, t.cp, t.poblacion, t.provincia, t.pais, t.telefono1,
                          QString(), d.transportista, t.portes, d.dpp, d.gastos, d.portes};
        if (cierreCaja)
            fila << d.cierre;
        if (pedidoServido)
            fila << d.pedido;
        ins.fila(fila);
        ++g_recuento.documentos;
    }
}

void Generador::escribe_lineas(const QString &tipo, const Documentos &v, bool maquina)
{
    QStringList c = campos({"Numero", "Linea", "Articulo", "Descripcion", "Coste", "Cantidad", "Precio", "Descuento",
                            "IVA", "RE"});
    if (maquina)
        c << QStringLiteral("Maquina");
    // The table name is put together from the kind, so tipo must be the exact text used in the
    // schema.
    Insercion ins(m_db, QStringLiteral("Lineas ") + tipo, c);
    for (const Documento &d : v) {
        // Lines are numbered from 1 in each document, in the order in which they were generated.
        int n = 0;
        for (const Linea &l : d.lineas) {
            ++n;
            QString articulo, descripcion = l.descripcion;
            if (l.albaran)
                articulo = QStringLiteral("ALBARA%1").arg(l.albaran);
            else if (l.articulo >= 0)
                articulo = m_articulos[size_t(l.articulo)].referencia;
            // A null description means that the article's is wanted. A reference to a delivery
            // note has neither, so its description stays null, and a comment has a text but no
            // article code.
            if (descripcion.isNull() && l.articulo >= 0)
                descripcion = m_articulos[size_t(l.articulo)].descripcion;
            if (maquina)
                ins.fila({d.numero, n, articulo, descripcion, l.coste, l.cantidad, l.precio, l.descuento, l.iva,
                          l.re, l.maquina >= 0 ? m_maquinas[size_t(l.maquina)].codigo : QString()});
            else
                ins.fila({d.numero, n, articulo, descripcion, l.coste, l.cantidad, l.precio, l.descuento, l.iva,
                          l.re});
            ++g_recuento.lineas;
        }
    }
}

void Generador::escribe_tickets()
{
    {
        Insercion ins(m_db, u("Cabecera Tickets de Venta"),
                      campos({"Numero", "Fecha", "Hora", "Moneda", "Cliente", "Caja", "Empleado", "Maquina",
                              "Cuenta", "Forma de Pago", "Entrega", "Observaciones", "Descuento PP", "Aplazado",
                              "Facturado", "Documento"}));
        for (const Documento &d : m_tickets) {
            ins.fila({d.numero, d.fecha, hora_del_dia(d.hora), 2, d.tercero, d.caja, d.empleado, QString(), false,
                      d.tarjeta ? u("Tarjeta") : u("Efectivo"), d.entrega, QString(), 0.0f, d.aplazado, d.facturado,
                      d.documento});
            ++g_recuento.documentos;
        }
    }
    escribe_lineas(u("Tickets de Venta"), m_tickets, false);
    // Links invoices and tickets by number; both are final because genera_facturas filled the
    // pairs after numbering.
    Insercion ins(m_db, u("Tickets en Facturas de Venta"), campos({"Numero Factura", "Numero Ticket"}));
    for (const auto &[factura, ticket] : m_ticketsEnFacturas)
        ins.fila({factura, ticket});
}

void Generador::escribe_partes()
{
    {
        Insercion ins(m_db, u("Cabecera Partes de Asistencia"),
                      campos({"Numero", "Fecha Aviso", "Fecha Inicio", "Fecha Fin", "Moneda", "Maquina", "Cliente",
                              "Observaciones", "Nombre Asistencia", "Domicilio Asistencia",
                              "Codigo Postal Asistencia", "Poblacion Asistencia", "Telefono 1", "Telefono 2", "Fax",
                              "Persona Contacto", "Garantia", "Razon Social", "Domicilio", "Codigo Postal",
                              "Poblacion", "Provincia", "Responsable", "Forma de Pago", "Facturado", "Documento",
                              "Descuento PP", "Gastos", "Portes"}));
        for (const Documento &d : m_partes) {
            const Tercero &t = m_clientes[size_t(d.tercero)];
            // The machine is read without a test because genera_partes always sets one. The
            // customer's address goes in twice, as the place of the visit and as the billing
            // address.
            ins.fila({d.numero, d.fecha, d.inicio, d.fin, 2, m_maquinas[size_t(d.maquina)].codigo, d.tercero,
                      d.observaciones, t.razon, t.domicilio, t.cp, t.poblacion, t.telefono1, t.telefono2, t.fax,
                      t.contacto, d.garantia, t.razon, t.domicilio, t.cp, t.poblacion, t.provincia, d.empleado,
                      d.formaPago, d.facturado, d.documento, d.dpp, d.gastos, d.portes});
            ++g_recuento.documentos;
        }
    }
    Insercion ins(m_db, u("Lineas Partes de Asistencia"),
                  campos({"Numero", "Linea", "Tipo", "Empleado", "Nombre", "Articulo", "Descripcion", "Hora Inicio",
                          "Hora Fin", "Coste", "Cantidad", "Precio", "Descuento", "IVA", "RE"}));
    const QString trabajo = u("Trabajo"), material = u("Material");
    for (const Documento &d : m_partes) {
        // Labour and material are numbered separately, so both start at 1 in a report and the type
        // is needed to tell two lines apart.
        int trabajos = 0, materiales = 0;
        for (const Linea &l : d.lineas) {
            // The blank material line has neither article nor description and is still written,
            // with both empty.
            const QString articulo = l.articulo >= 0 ? m_articulos[size_t(l.articulo)].referencia : QString();
            const QString descripcion = !l.descripcion.isNull() ? l.descripcion
                                        : l.articulo >= 0 ? m_articulos[size_t(l.articulo)].descripcion
                                                          : QString();
            if (l.trabajo)
                ins.fila({d.numero, ++trabajos, trabajo, l.empleado,
                          l.empleado > 0 ? m_empleados[size_t(l.empleado - 1)].nombre : QString(), articulo,
                          descripcion, hora_del_dia(l.inicio), hora_del_dia(l.fin), l.coste, l.cantidad, l.precio,
                          l.descuento, l.iva, l.re});
            else
                ins.fila({d.numero, ++materiales, material, 0, QString(), articulo, descripcion,
                          db::emptyDate(), db::emptyDate(), l.coste, l.cantidad, l.precio, l.descuento, l.iva, l.re});
            ++g_recuento.lineas;
        }
    }
}

void Generador::escribe_cabeceras_compra(const QString &tipo, const char *suReferencia, const Documentos &v,
                                         bool pedido)
{
    // The tables differ in the name of the column for the supplier's reference, so the caller
    // passes it; the others are common.
    QStringList c = campos({"Numero", "Fecha", "Moneda", "Proveedor", suReferencia, "Observaciones", "Forma de Pago",
                            "Transportista", "Tipo Portes", "Facturado", "Documento", "Descuento PP", "Gastos",
                            "Portes"});
    if (pedido)
        c << QStringLiteral("Pedido Recibido");
    Insercion ins(m_db, QStringLiteral("Cabecera ") + tipo, c);
    for (const Documento &d : v) {
        const Tercero &p = m_proveedores[size_t(d.tercero)];
        // The value for the order goes last, matching the column added above for the tables that
        // have it.
        if (pedido)
            ins.fila({d.numero, d.fecha, 2, d.tercero, d.suReferencia, d.observaciones, d.formaPago, d.transportista,
                      p.portes, d.facturado, d.documento, d.dpp, d.gastos, d.portes, d.pedido});
        else
            ins.fila({d.numero, d.fecha, 2, d.tercero, d.suReferencia, d.observaciones, d.formaPago, d.transportista,
                      p.portes, d.facturado, d.documento, d.dpp, d.gastos, d.portes});
        ++g_recuento.documentos;
    }
    // Writes the lines as well, so ejecuta makes a single call per purchase table, where sales
    // need two.
    escribe_lineas(tipo, v, true);
}

QString Generador::estado(const QDate &vencimiento, bool domiciliado)
{
    // Days from the due date to the end of the data; a date in the future gives a negative number.
    // Due on 5-12-2024 means 26 days, so 97% are paid; due on the 20th means 11, and a direct
    // debit is then in a remittance half of the time.
    const qint64 dias = vencimiento.daysTo(m_fin);
    if (dias > 20)
        return m_azar.prob(0.97) ? QStringLiteral("Pagado") : QStringLiteral("Pendiente");
    // The order of the tests matters for the data: a value is drawn only for a direct debit that
    // is already due.
    if (domiciliado && dias >= 0 && m_azar.prob(0.5))
        return QStringLiteral("Remesa");
    return QStringLiteral("Pendiente");
}

// One row per instalment of the payment method; the last takes the rounding difference.
void Generador::escribe_plazos(Insercion &ins, qint32 &clave, const Documento &d, double importe, const Tercero &t,
                               const QString &prefijo, int caja)
{
    // The code is used as a position; the clamp keeps an unknown one within the list.
    const FormaPago &f = m_formasPago[size_t(std::clamp(d.formaPago, 0, int(m_formasPago.size()) - 1))];
    const QString maquina = d.maquina >= 0 ? m_maquinas[size_t(d.maquina)].codigo : QString();
    const QString descripcion = prefijo + numero7(d.numero) + QStringLiteral(" del ") + fecha_texto(d.fecha);
    const bool domiciliado = f.codigo >= 2 && f.codigo <= 4;
    double resto = importe;
    for (size_t k = 0; k < f.plazos.size(); ++k) {
        // The last instalment takes what is left, so the parts add up to the total: 200.00 in
        // three gives 66.66, 66.66 and 66.68. Rounding the remainder also removes the noise of the
        // subtractions.
        const double parte = k + 1 == f.plazos.size() ? redondea(resto) : redondea(importe * f.plazos[k].second / 100.0);
        resto -= parte;
        const QDate vencimiento = d.fecha.addDays(f.plazos[k].first);
        const bool banco = !t.banco.nombre.isEmpty();
        // clave is a reference, so the numbering goes on from one document to the next within a
        // table. Orden counts the instalments from 1.
        ins.fila({++clave, vencimiento, 2, parte, maquina, t.codigo, caja, d.fecha,
                  estado(vencimiento, domiciliado), m_poblacionEmpresa, d.numero, int(k) + 1, descripcion,
                  QStringLiteral(" "), banco ? t.banco.nombre : QString(), QString(), banco ? t.cp : 0,
                  banco ? t.poblacion : QString(), banco ? t.provincia : QString(), banco ? t.pais : QString(),
                  banco ? t.banco.entidad : QString(), banco ? t.banco.sucursal : QString(),
                  banco ? t.banco.dc : QString(), banco ? t.banco.cuenta : QString(), QString(),
                  banco ? t.banco.iban : QString()});
    }
}

void Generador::escribe_tesoreria()
{
    // The treasury tables share this layout and differ in four column names. The object is handed
    // out by pointer because an Insercion can be neither copied nor moved.
    auto tabla = [&](const char *nombre, const char *clave, const char *parte, const char *enlace) {
        return std::make_unique<Insercion>(
            m_db, u(nombre),
            campos({clave, "Vencimiento", "Moneda", "Importe", "Maquina", parte, "Caja", "Fecha Libramiento",
                    "Estado", "Lugar Libramiento", enlace, "Orden", "Descripcion", "Clausulas", "Banco",
                    "Domicilio Banco", "Codigo Postal Banco", "Poblacion Banco", "Provincia Banco", "Pais Banco",
                    "Entidad", "Sucursal", "DC", "Cuenta", "Observaciones", "IBAN"}));
    };
    const int cajaRecibos = 1, cajaPagos = 1;

    // Collections of invoices; a cash closing's is one paid receipt for the day's takings.
    {
        auto ins = tabla("Recibos de Clientes", "Numero Recibo", "Cliente", "Factura");
        qint32 clave = 0;
        for (Documento &f : m_facturas) {
            if (f.cierre) {
                const QString texto = (f.tarjeta ? QStringLiteral("Tickets de Tarjeta ") : QStringLiteral("Tickets en Efectivo ")) +
                                      fecha_texto(f.fecha);
                // The money is already in the till, so the receipt falls due on the day of the
                // closing, is paid, and goes to the register that was closed rather than to the
                // default one.
                ins->fila({++clave, f.fecha, 2, f.total, QString(), kClienteVarios, f.caja, f.fecha,
                           u("Pagado"), m_poblacionEmpresa, f.numero, 1, texto, QString(), QString(), QString(), 0,
                           QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                           QString()});
                continue;
            }
            // Stored in the invoice because the commissions further down are calculated from it;
            // those must therefore be written after this block.
            f.total = total(f, &m_albaranes);
            escribe_plazos(*ins, clave, f, f.total, m_clientes[size_t(f.tercero)], QStringLiteral("Cobro Factura nº "),
                           cajaRecibos);
        }
    }
    {
        auto ins = tabla("Cobros de Notas de Venta", "Numero Cobro", "Cliente", "Factura");
        qint32 clave = 0;
        for (Documento &n : m_notas) {
            // Notes get their total in the same way, from their own lines or from the delivery
            // notes they include.
            n.total = total(n, &m_albaranes);
            escribe_plazos(*ins, clave, n, n.total, m_clientes[size_t(n.tercero)], QStringLiteral("Cobro Nota nº "),
                           cajaRecibos);
        }
    }
    {
        auto ins = tabla("Pagos a Proveedores", "Numero Pago", "Proveedor", "Factura");
        qint32 clave = 0;
        for (const Documento &f : m_facturasCompra)
            escribe_plazos(*ins, clave, f, total(f, &m_albaranesCompra), m_proveedores[size_t(f.tercero)],
                           QStringLiteral("Pago F.Compra nº "), cajaPagos);
    }
    {
        auto ins = tabla("Pagos de Notas de Compra", "Numero Pago", "Proveedor", "Factura");
        qint32 clave = 0;
        for (const Documento &n : m_notasCompra)
            escribe_plazos(*ins, clave, n, total(n, &m_albaranesCompra), m_proveedores[size_t(n.tercero)],
                           QStringLiteral("Pago Nota nº "), cajaPagos);
    }
    {
        // Commissions, paid at the end of the month after the invoice.
        auto ins = tabla("Pagos a Representantes", "Numero Pago", "Representante", "Factura");
        qint32 clave = 0;
        for (const Documento &f : m_facturas) {
            // A closing has no representative anyway; invoices without one pay no commission.
            if (!f.representante || f.cierre)
                continue;
            const Persona &r = m_representantes[size_t(f.representante - 1)];
            const Suma s = suma_lineas(f, &m_albaranes);
            // For an invoice of 100 net and 121 in total, a 5% commission is 6.05 on the total and
            // 5.00 on the net amount.
            const double base = r.aplicar == QLatin1String("Total") ? f.total : s.neto;
            const double importe = redondea(base * double(f.comision) / 100.0);
            // Skipped before the key is increased, so the payment numbers have no gaps.
            if (importe == 0)
                continue;
            // First day of the month, two months on, one day back: an invoice of 15-03-2024 is
            // paid on 30-04-2024. Going through the first of the month copes with months of
            // different length.
            const QDate fin = QDate(f.fecha.year(), f.fecha.month(), 1).addMonths(2).addDays(-1);
            ins->fila({++clave, fin, 2, float(importe), QString(), r.codigo, cajaPagos, f.fecha, estado(fin, false),
                       m_poblacionEmpresa, f.numero, 1, QStringLiteral("Comisión Factura nº ") + numero7(f.numero),
                       QStringLiteral(" "), r.banco.nombre, QString(), r.cp, r.poblacion, r.provincia, u("España"),
                       r.banco.entidad, r.banco.sucursal, r.banco.dc, r.banco.cuenta, QString(), r.banco.iban});
        }
    }
    {
        // A bonus for the technician in charge of some reports.
        auto ins = tabla("Pagos a Empleados", "Numero Pago", "Empleado", "Parte Trabajo");
        qint32 clave = 0;
        for (const Documento &p : m_partes) {
            // Three reports in ten earn a bonus, and just when somebody was in charge.
            if (p.empleado <= 0 || !m_azar.prob(0.3))
                continue;
            // Sums the labour lines, with travel counting as one hour; the bonus is 3 per hour,
            // and 4.5 hours pay 13.50.
            double horas = 0;
            for (const Linea &l : p.lineas)
                if (l.trabajo)
                    horas += double(l.cantidad);
            const Persona &e = m_empleados[size_t(p.empleado - 1)];
            const QDate fin = QDate(p.fin.year(), p.fin.month(), 1).addMonths(1).addDays(-1);
            ins->fila({++clave, fin, 2, float(redondea(horas * 3.0)), m_maquinas[size_t(p.maquina)].codigo, e.codigo,
                       cajaPagos, p.fin, estado(fin, false), m_poblacionEmpresa, p.numero, 1,
                       QStringLiteral("Incentivo Parte nº ") + numero7(p.numero), QStringLiteral(" "), e.banco.nombre,
                       QString(), e.cp, e.poblacion, e.provincia, u("España"), e.banco.entidad, e.banco.sucursal,
                       e.banco.dc, e.banco.cuenta, QString(), e.banco.iban});
        }
    }

    // Running costs and the odd income, month by month.
    struct Concepto {
        const char *causante, *descripcion;
        double minimo, maximo;
        int veces;   // per month
    };
    const Concepto gastos[] = {
        {"Inmobiliaria Levante S.L.", "Alquiler del local", 1250, 1250, 1},
        {"Iberdrola Clientes S.A.U.", "Suministro eléctrico", 140, 320, 1},
        {"Telefónica de España S.A.U.", "Teléfono e Internet", 85, 110, 1},
        {"Repsol Estaciones de Servicio", "Combustible furgonetas", 45, 90, 4},
        {"Gestoría Martínez Asesores", "Honorarios gestoría", 180, 180, 1},
        {"Mapfre España S.A.", "Seguro de la flota", 95, 95, 1},
        {"Papelería La Plaza", "Material de oficina", 12, 80, 1},
        {"Aguas de Valencia S.A.", "Suministro de agua", 18, 40, 1},
    };
    const Concepto ingresos[] = {
        {"Recuperaciones del Turia S.L.", "Venta de chatarra y metales", 40, 260, 1},
        {"Banco de Sabadell, S.A.", "Intereses de cuenta", 1, 12, 1},
        {"Alquiler de herramienta", "Alquiler de maquinaria a terceros", 30, 150, 1},
    };
    // Grows with the staff: 7 employees give 1 and 200 give 33.
    const int escala = std::max(1, m_t.empleados / 6);
    auto escribe = [&](const char *nombre, const char *clave, const Concepto *lista, size_t n, int veces) {
        Insercion ins(m_db, u(nombre),
                      campos({clave, "Fecha", "Moneda", "Importe", "Maquina", "Caja", "Causante", "Descripcion",
                              "Observaciones"}));
        struct Fila {
            QDate fecha;
            const Concepto *c;
        };
        std::vector<Fila> filas;
        // Collects the entries first and writes them later, since working days are found at random
        // within a month and the numbers have to follow the dates. The factor applies to concepts
        // that come several times a month: with 33, fuel appears 132 times and the rent still
        // once.
        for (int ano = m_primerAno; ano <= kUltimoAno; ++ano)
            for (int mes = 1; mes <= 12; ++mes)
                for (size_t i = 0; i < n; ++i)
                    for (int v = 0; v < lista[i].veces * (lista[i].veces > 1 ? veces : 1); ++v) {
                        // Can roll into the next month when the day falls on a weekend, and is
                        // dropped if it passes the end of the calendar.
                        const QDate dia = laborable_desde(QDate(ano, mes, m_azar.entre(1, 28)));
                        if (dia.isValid())
                            filas.push_back({dia, &lista[i]});
                    }
        // Stable, so entries of the same day keep the order of the concepts and a seed gives the
        // same numbers on each platform. The entries point into lista, which outlives this call.
        std::stable_sort(filas.begin(), filas.end(), [](const Fila &a, const Fila &b) { return a.fecha < b.fecha; });
        qint32 numero = 0;
        for (const Fila &f : filas)
            ins.fila({++numero, f.fecha, 2, float(redondea(m_azar.entre_real(f.c->minimo, f.c->maximo))), QString(),
                      1, u(f.c->causante), u(f.c->descripcion), QString()});
    };
    escribe("Gastos", "Numero Gasto", gastos, std::size(gastos), escala);
    escribe("Ingresos", "Numero Ingreso", ingresos, std::size(ingresos), 1);
}

void Generador::ejecuta()
{
    // The order follows what each step reads: calendar, then people before customers, suppliers
    // before articles, customers and employees before machines, and sales and tickets before the
    // invoices that collect them. The steps also share one random sequence, so swapping two
    // changes the data even where neither needs the other.
    prepara_calendario();
    genera_formas_pago();
    genera_personas();
    genera_terceros();
    genera_articulos();
    genera_maquinas();
    genera_ventas();
    genera_partes();
    genera_tickets();
    genera_facturas();
    genera_compras();
    // Stock is worked out when every document exists and before escribe_articulos writes it.
    mueve_stock();

    // Writing starts when the lists are complete, so marks such as the invoice a note went into
    // are already in the headers. Some writers still draw random values, and their order counts as
    // well.
    escribe_maestros();
    escribe_articulos();
    escribe_maquinas();
    escribe_cabeceras_venta(u("Presupuestos de Venta"), m_presupuestos, false, false);
    escribe_lineas(u("Presupuestos de Venta"), m_presupuestos, false);
    escribe_cabeceras_venta(u("Facturas ProForma"), m_proformas, false, false);
    escribe_lineas(u("Facturas ProForma"), m_proformas, false);
    escribe_cabeceras_venta(u("Pedidos de Clientes"), m_pedidos, false, false);
    escribe_lineas(u("Pedidos de Clientes"), m_pedidos, false);
    // The two flags say which optional columns the table has: the first the closing mark and the
    // second the order served.
    escribe_cabeceras_venta(u("Albaranes de Venta"), m_albaranes, false, true);
    escribe_lineas(u("Albaranes de Venta"), m_albaranes, false);
    escribe_cabeceras_venta(u("Facturas de Venta"), m_facturas, true, true);
    escribe_lineas(u("Facturas de Venta"), m_facturas, false);
    escribe_cabeceras_venta(u("Notas de Venta"), m_notas, true, false);
    escribe_lineas(u("Notas de Venta"), m_notas, false);
    escribe_tickets();
    escribe_partes();
    escribe_cabeceras_compra(u("Pedidos a Proveedores"), "Su Pedido", m_pedidosCompra, false);
    escribe_cabeceras_compra(u("Albaranes de Compra"), "Su Albaran", m_albaranesCompra, true);
    escribe_cabeceras_compra(u("Facturas de Compra"), "Su Factura", m_facturasCompra, true);
    escribe_cabeceras_compra(u("Notas de Compra"), "Su Nota", m_notasCompra, false);
    // After the documents, as it computes the totals of the sales invoices and uses them for the
    // commissions.
    escribe_tesoreria();
    schema::escribe_formatos_programa(m_db);
}

void borra_temporal(const QString &ruta)
{
    // Covers the files SQLite can leave beside a database: write-ahead log, its shared memory and
    // the rollback journal. One left by an interrupted run could be taken for part of the new
    // file. Removing a file that does not exist just fails, and the result is ignored.
    for (const char *sufijo : {"", "-wal", "-shm", "-journal"})
        QFile::remove(ruta + QLatin1String(sufijo));
}

} // namespace

Tamano Tamano::demo()
{
    // A size set by hand and not by escala, whose smallest step already has 1,000 customers. Seven
    // employees mean two in the office and five technicians.
    Tamano t;
    t.clientes = 40;
    t.articulos = 300;
    t.lineas = 6000;
    t.proveedores = 12;
    t.representantes = 3;
    t.empleados = 7;
    t.maquinas = 60;
    t.cajas = 2;
    return t;
}

// Gives 100,000 customers, 200,000 articles and 1,000,000 lines, the figures the help of the
// program announces.
Tamano Tamano::grande() { return escala(100); }

Tamano Tamano::escala(int n)
{
    // Zero and negative values count as 1, so the sizes below are always positive.
    n = std::max(1, n);
    Tamano t;
    t.clientes = 1000 * n;
    t.articulos = 2000 * n;
    // The long long factor makes the multiplication 64-bit; as int it would overflow above
    // 214,748.
    t.lineas = 10000LL * n;
    t.proveedores = 20 * n;
    t.representantes = std::max(3, n / 2);
    // The minimum leaves technicians besides the two office employees in the smallest size: n = 1
    // would otherwise give 2 people.
    t.empleados = std::max(7, 2 * n);
    t.maquinas = 500 * n;
    // One register per ten steps, between 2 and 20; n = 100 gives 10.
    t.cajas = std::clamp(n / 10, 2, 20);
    return t;
}

// Fills an open database, which may be blank or have just its tables. All rows go in with one
// transaction, so that a failure does not leave half a company. On success the counts are in
// ultimo_recuento().
void genera_empresa(db::Database &d, const Tamano &tamano, unsigned seed)
{
    g_recuento = {};
    if (!d.hasTable(QStringLiteral("Clientes")))
        schema::crea_estructura_empresa(d);
    // Refuses a company that already has customers or articles, since the generated codes start
    // from fixed values and would clash with them.
    if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Clientes\"")).toLongLong() > 0 ||
        d.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Articulos\"")).toLongLong() > 0)
        throw db::Error(db::ErrInvalidOperation, QStringLiteral("La empresa ya tiene datos."));

    // A larger page cache while the indexes grow; the connection's own setting comes back after.
    const QVariant cache = d.scalar(QStringLiteral("PRAGMA cache_size"));
    // SQLite reads a negative value as kibibytes, so this is 256 MiB. The old value was read just
    // above and is put back both on success and on failure.
    d.execute(QStringLiteral("PRAGMA cache_size = -262144"));
    try {
        // Lives inside the try, so it is gone before the handler touches the cache setting.
        // Without commit() the data is not confirmed.
        db::Transaction tx(d);
        Generador(d, tamano, seed).ejecuta();
        tx.commit();
    } catch (...) {
        d.execute(QStringLiteral("PRAGMA cache_size = %1").arg(cache.toLongLong()));
        throw;
    }
    d.execute(QStringLiteral("PRAGMA cache_size = %1").arg(cache.toLongLong()));
}

// Makes the company under a temporary name and renames it at the end, so that a file with the
// final name is always a finished one.
void escribe_empresa(const QString &fichero, const Tamano &tamano, unsigned seed)
{
    // An existing file is never overwritten; this is checked before the long work begins.
    if (QFileInfo::exists(fichero))
        throw db::Error(db::ErrCannotOpen, QStringLiteral("El fichero %1 ya existe.").arg(QDir::toNativeSeparators(fichero)));
    const QString temporal = fichero + QStringLiteral(".tmp");
    // Remains of an interrupted run would otherwise be opened as the new database.
    borra_temporal(temporal);
    try {
        // Declared inside the try so that an error destroys the connection before the handler
        // deletes the files.
        auto d = db::Database::open(temporal, db::OpenMode::Create);
        genera_empresa(*d, tamano, seed);
        // Closed before the rename, so the file is moved with no connection open on it.
        d->close();
    } catch (...) {
        borra_temporal(temporal);
        throw;
    }
    // QFile::rename does not replace an existing file, so one that appeared in the meantime also
    // ends here, and the temporary copy is deleted.
    if (!QFile::rename(temporal, fichero)) {
        borra_temporal(temporal);
        throw db::Error(db::ErrCannotOpen,
                        QStringLiteral("No se ha podido crear el fichero %1.").arg(QDir::toNativeSeparators(fichero)));
    }
}

// Returns a copy of the counters of the last run; after a run that failed they show how far it
// got.
Recuento ultimo_recuento() { return g_recuento; }

} // namespace generador
