#include "store/point_queries.h"

#include "store/project_db.h"

namespace store {

QString TESTO_LETTO;
QString ID_LETTO;
QString RIS_LETTO;
QString NUM_WIZARD_LETTO;
int NUMERO_RECORD = 0;

void LEGGI_NICK(const QString& NUM, QString& campo) {
    TESTO_LETTO.clear();
    ID_LETTO.clear();
    RIS_LETTO.clear();
    NUM_WIZARD_LETTO.clear();
    const QString key = NUM.left(6);
    if (campo == QLatin1String("200")) campo = QStringLiteral("1");
    // LIKE keeps the codes' comparison free of letter case, as the module codes are typed.
    RS_AUSILIARIO = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From nick WHERE codice LIKE ? AND campo = ? Order by ID"), {key, campo});
    if (!RS_AUSILIARIO->Eof()) {
        TESTO_LETTO = RS_AUSILIARIO->Fields(QStringLiteral("nick"));
        ID_LETTO = RS_AUSILIARIO->Fields(QStringLiteral("ID"));
        RIS_LETTO = RS_AUSILIARIO->Fields(QStringLiteral("Ris"));
        NUM_WIZARD_LETTO = RS_AUSILIARIO->Fields(QStringLiteral("num_wizard"));
    }
    RS_AUSILIARIO.reset();
}

void LEGGI_NOME_MODULO(QString& NUM) {
    NUM = NUM.left(6);
    RS_AUSILIARIO = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From attive WHERE codice LIKE ? Order by ID"), {NUM});
    if (!RS_AUSILIARIO->Eof()) TESTO_LETTO = RS_AUSILIARIO->Fields(QStringLiteral("nome"));
}

} // namespace store
