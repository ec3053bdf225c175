// The payment methods' description and their percentage check.
#include "masters/formas_pago.h"

namespace maestros {

DescripcionFichero descripcion_formas_pago()
{
    using K = TeclasCampo;
    using T = TipoCampo;
    DescripcionFichero d = descripcion_de("Formas de Pago", "Formas de Pago", "forma de pago", false, 2, {0});
    d.obligatorios = {1, 2};
    d.posicion_nombre = 2;
    d.foco_pestana = {caja_dias(1)};
    d.campos = {campo_fichero(0, "Codigo", "Código:", -1, 2, K::Digitos, T::Largo),
                campo_fichero(1, "Numero Pagos", "Num. Pagos:", -1, 2, K::Digitos, T::Entero),
                campo_fichero(2, "Nombre", "Nombre:", -1, 40)};
    d.campos[1].junto = true;
    d.campos[2].junto = true;
    // The boxes go in pairs after the three fixed ones: instalment 1 takes 3 and 4, instalment 12
    // takes 25 and 26. Codes, names and labels all derive from k, so the field names here must
    // match the table's columns.
    for (int k = 1; k <= MaximoPlazos; ++k) {
        const QByteArray dias = QStringLiteral("Dias Pago %1").arg(k).toUtf8();
        const QByteArray porcentaje = QStringLiteral("Porcentaje Pago %1").arg(k).toUtf8();
        d.campos.push_back(campo_fichero(caja_dias(k), dias.constData(), (dias + ':').constData(), 0, 3, K::Digitos, T::Entero));
        CampoFichero p = campo_fichero(caja_porcentaje(k), porcentaje.constData(), (porcentaje + ':').constData(), 0, 6,
                                       K::Decimal, T::Simple);
        p.formato_al_salir = true;
        p.sufijo = QStringLiteral("%");
        p.junto = true;
        if (k == MaximoPlazos)
            p.tag = QStringLiteral("ULTIMO");
        d.campos.push_back(p);
    }
    return d;
}

AjustePorcentajes comprueba_porcentajes(const std::vector<float> &porcentajes)
{
    if (porcentajes.empty())
        return {true, -1.0f};
    float suma = 0, ultimo = 0;
    for (float v : porcentajes) {
        ultimo = v;
        suma = suma + v;   // rounded to single precision at each step, as the stored values add up
    }
    if (suma == 100.0f)
        return {true, ultimo};
    // The error is put on the last instalment: 30, 30 and 30 add up to 90, and 100 - 90 + 30 gives
    // 40. When the earlier ones already exceed 100 the result is negative: 80, 40 and 10 give -20.
    return {false, float(100.0L - static_cast<long double>(suma) + static_cast<long double>(ultimo))};
}

QString texto_porcentaje(float valor)
{
    // QString::number writes a point whatever the locale, so one replacement is enough: 33.33333
    // becomes "33,33333" and 50 stays "50".
    return QString::number(double(valor), 'g', 7).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace maestros
