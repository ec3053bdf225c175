// Backups of a company file into a zip archive named after it, and restoring the file from one.
#pragma once

#include <QByteArray>
#include <QString>

namespace admin {

// The archive of a company file in a folder: the folder, "\" or "/" when missing, the file name
// less its extension, ".ZIP" ("a:\" and "01.MDB" give "a:\01.ZIP").
QString nombre_copia(const QString &carpeta, const QString &fichero_empresa);

// Writes the archive of the company file: a consistent copy taken through SQLite's backup API
// (other connections may go on working), zipped as the one entry named like the company file.
// Any failure throws; an archive already there stays as it was. Answers the archive's path.
// One backup of a company into a folder at a time; what a killed one left there is removed first.
QString hace_copia(const QString &ruta_empresa, const QString &carpeta_destino);

// True when a connection other than the caller's own holds the company file open (another
// workstation, another program). The caller closes its own connections first.
bool empresa_abierta_en_otro_puesto(const QString &ruta_empresa);

// Restores the company file from the archive named after it in carpeta_origen. Only the entry
// named like the company file is extracted (letter case aside); an archive holding any entry
// with a folder or ".." in its name is refused. The extracted file must read back as a whole
// company database. The shared database is closed first; a company open elsewhere is refused;
// the file is then replaced in one rename while the old one is held exclusively. An entry that is
// not exactly a company file, or does not fit on the disk, is refused before it is extracted;
// what a killed restore left is removed first.
void restaura_copia(const QString &ruta_empresa, const QString &carpeta_origen);

// Removes what restores killed midway left beside the companies of a folder: their extractions made
// on this computer by processes that are gone. Another computer's, or a live run's, stays.
void limpia_restauraciones_muertas(const QString &carpeta);

// Why an archive entry cannot be restored as a company file, judged before anything is extracted
// from its declared size and its first 100 bytes: no SQLite database, not exactly as long as its
// header says the database is (junk after it, or cut short), or larger than the free space libre
// (bytes; negative when unknown). Empty when it may be restored.
QString motivo_entrada_no_restaurable(qint64 tamaño, const QByteArray &cabecera, qint64 libre);

// True when an entry's name holds a folder, a drive or "..": an archive with one is refused.
bool entrada_sospechosa(const QString &nombre);

} // namespace admin
