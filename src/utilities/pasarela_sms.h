// Requests to the SMS provider's gateway: a message to a list of numbers, and the account balance.
// The host is the setting "Opciones"/"ServidorSMS"; the account password never leaves this layer
// except inside the request itself (never in a message or a log).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
#include <QNetworkReply>

namespace utilidades {

inline const QString SeccionSMS = QStringLiteral("Opciones");
inline const QString ClaveServidorSMS = QStringLiteral("ServidorSMS");
inline const QString ClaveUsuarioSMS = QStringLiteral("UsuarioSMS");
inline const QString ClaveContrasenaSMS = QStringLiteral("ContraseñaSMS");
inline const QString ClaveRemitenteSMS = QStringLiteral("RemitenteSMS");

// The gateway's root address from the host setting: "http://..." stays plain HTTP, any other
// value (a bare host, "https://...") goes over HTTPS. Empty or unusable: an empty URL.
QUrl raiz_servidor(const QString &servidor);

// The send request: root + "/APIv2/sendsms.php?username=...&password=...&remitente=...&mensaje=...
// &destino=A,B". Every value percent-encoded (UTF-8), the commas between numbers as they are.
QUrl url_envio(const QUrl &raiz, const QString &usuario, const QString &contrasena, const QString &remitente,
               const QString &mensaje, const QStringList &destinos);
// The balance request, with the fixed "&mensaje=prueba&destino=666666666".
QUrl url_saldo(const QUrl &raiz, const QString &usuario, const QString &contrasena);

// The fourth "|" field of a balance answer, unchanged; none when the answer has fewer fields.
std::optional<QString> campo_saldo(const QString &respuesta);

// The text with every spelling of the password a gateway may echo replaced by "***": as typed,
// each character or its UTF-8 bytes percent-encoded in either case, a blank also as "+".
QString sin_contrasena(const QString &texto, const QString &contrasena);

// Outcome of one exchange with the gateway.
struct RespuestaPasarela {
    bool correcta = false;
    QString texto;    // the answer's body
    QString error;    // Spanish text for the user when not correcta; never holds the request's address
};

// Both requests run without blocking: each ends in its signal, within LimiteTiempoMs of its start
// however slowly the answer arrives, and an answer longer than LimiteBytes is cut and refused.
class PasarelaSMS : public QObject {
    Q_OBJECT
public:
    explicit PasarelaSMS(QObject *parent = nullptr);

    int LimiteTiempoMs = 30000;
    qint64 LimiteBytes = 64 * 1024;

    // The send request; terminado() tells how the gateway answered. One at a time.
    void envia(const QUrl &url, const QString &contrasena);
    bool enviando() const { return m_envio; }
    // The balance request; saldo_leido() brings the answer. One at a time.
    void pide_saldo(const QUrl &url, const QString &contrasena);
    bool pidiendo_saldo() const { return m_saldo; }

signals:
    void terminado(const utilidades::RespuestaPasarela &r);
    void saldo_leido(const utilidades::RespuestaPasarela &r);

private:
    QNetworkReply *lanza(const QUrl &url, const QString &contrasena,
                         std::function<void(const RespuestaPasarela &)> fin);
    // The request held in curso unless one is under way; its answer goes to the signal aviso.
    void lanza_una(QPointer<QNetworkReply> &curso, const QUrl &url, const QString &contrasena,
                   void (PasarelaSMS::*aviso)(const RespuestaPasarela &));
    QNetworkAccessManager *m_red;
    QPointer<QNetworkReply> m_envio;
    QPointer<QNetworkReply> m_saldo;
};

} // namespace utilidades
