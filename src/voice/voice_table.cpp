#include "voice/voice_table.h"

#include "buslink/conversions.h"
#include "buslink/link_strings.h"
#include "links/link_record.h"
#include "store/project_db.h"
#include "store/schema.h"
#include "voice/vocabulary.h"

namespace voice {

namespace {

constexpr int kIndiciPerBlocco = 200;

enum class Gruppo { Nessuno, NuovaGenerazione, Classico, Dimmer };

Gruppo gruppoDi(const QString& tipo) {
    static const QStringList nuovi{QStringLiteral("71"), QStringLiteral("7B"), QStringLiteral("75"),
                                   QStringLiteral("99"), QStringLiteral("73"), QStringLiteral("2B")};
    static const QStringList classici{QStringLiteral("15"), QStringLiteral("11"), QStringLiteral("12")};
    static const QStringList dimmer{QStringLiteral("05"), QStringLiteral("16"), QStringLiteral("17")};
    if (nuovi.contains(tipo)) return Gruppo::NuovaGenerazione;
    if (classici.contains(tipo)) return Gruppo::Classico;
    if (dimmer.contains(tipo)) return Gruppo::Dimmer;
    return Gruppo::Nessuno;
}

QString numero(double v) { return QString::number(v, 'g', 12); }

// Character k (from 1) of a mode text set to "1".
void accendi(QString& modo, int k) { modo[k - 1] = QLatin1Char('1'); }

// The on time of a new-generation row from the maximum on time in seconds.
void tempoAcceso(double t) {
    using namespace links;
    if (t <= 0) {
        LINK_TEMPO_ON1 = QStringLiteral("0");
        LINK_TEMPO_ON2 = QStringLiteral("0");
    } else if (t <= 25) {
        LINK_TEMPO_ON1 = QStringLiteral("0");
        LINK_TEMPO_ON2 = numero(t * 10);
    } else {
        LINK_TEMPO_ON1 = QStringLiteral("1");
        LINK_TEMPO_ON2 = numero(t - 26);
    }
}

void AGGIUNGI_COMANDO_VOCALE(const QString& comando, const QString& sorgente) {
    platform::Database& db = store::DB_PROGETTO;
    const QString v = comando.toLower();
    auto ultimo = db.OpenRecordset(QStringLiteral("SELECT ID FROM VOCALI ORDER BY rowid DESC LIMIT 1"));
    const qint64 id = ultimo->Eof() ? 1 : ultimo->Fields(QStringLiteral("ID")).toString().toLongLong() + 1;
    db.Execute(QStringLiteral("INSERT INTO VOCALI (ID, Codice, PROG1, PROG2, Funzione, VGW_VOCALE, nick_vocale) "
                              "VALUES (?, ?, ?, ?, '', ?, ?)"),
               {id, sorgente, links::LINK_PROG1, links::LINK_PROG2, v, v});
    STATO_COMANDI_VOCALI = QString::fromUtf8(kComandiVocaliCaricati);
}

} // namespace

QString SORGENTE_VOCALE(int n) {
    const int blocco = (n - 1) / kIndiciPerBlocco + 1;
    const int indice = (n - 1) % kIndiciPerBlocco + 1;
    return QStringLiteral("00") + buslink::DECIMALE_A_HEX2(QString::number(blocco)) + QLatin1Char('/') +
           buslink::DECIMALE_A_HEX2(QString::number(indice));
}

void CANCELLA_ASSOCIAZIONI_VOCALI() {
    platform::Database& db = store::DB_PROGETTO;
    // Looked up in the file's own layout, not added and its failure ignored: a file that is
    // locked or read-only must not pass for one that has the column already.
    if (!store::columnExists(db, QStringLiteral("VOCALI"), QStringLiteral("nick_vocale")))
        db.Execute(QStringLiteral("ALTER TABLE VOCALI ADD COLUMN nick_vocale text(60)"));
    db.Execute(QStringLiteral("DELETE FROM VOCALI"));
}

void AGGIUNTE_ASSOCIAZIONI_VOCALI_NEW() {
    using namespace links;
    platform::Database& db = store::DB_PROGETTO;
    auto rs = db.OpenRecordset(QStringLiteral("Select * From nick WHERE  substr(codice,5) NOT LIKE 'FF' order by ID"));
    if (rs->Eof()) return;

    // All rows or none: a run that stops half-way must not leave a table that lists only some
    // of the voice links.
    db.Transaction([&] {
        int indice = 0;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString nome = rs->Fields(QStringLiteral("nome_vocale"));
            if (nome.isEmpty()) continue;
            const QString e1 = rs->Fields(QStringLiteral("eventi_on"));
            const QString e0 = rs->Fields(QStringLiteral("eventi_off"));
            const double t = buslink::VALORE_NUMERICO(rs->Fields(QStringLiteral("tempi")));
            const double n1 = buslink::VALORE_NUMERICO(e1), n0 = buslink::VALORE_NUMERICO(e0);
            ++indice;
            const QString sorgente = SORGENTE_VOCALE(indice);
            const int indiceNelBlocco = (indice - 1) % kIndiciPerBlocco + 1;
            LINK_IN_TX = QString::number(indiceNelBlocco);
            LINK_IDENTIFICATIVO_TX = sorgente;
            LINK_PROG1.clear();
            LINK_PROG2.clear();

            const QString codice = rs->Fields(QStringLiteral("codice"));
            const Gruppo gruppo = gruppoDi(codice.mid(4, 2));
            if (gruppo == Gruppo::Nessuno) continue;
            LINK_IDENTIFICATIVO_RX = codice.left(6);
            LINK_OUT_RX = rs->Fields(QStringLiteral("numero_filo"));
            LINK_TEMPO_ON1 = QStringLiteral("0");
            LINK_TEMPO_ON2 = QStringLiteral("0");
            LINK_TEMPO_OFF1.clear();
            LINK_TEMPO_OFF2.clear();
            LINK_TEMPO_ASP1.clear();
            LINK_TEMPO_ASP2.clear();
            LINK_SOLO_SE.clear();
            LINK_ON = QStringLiteral("251");
            LINK_OFF = QStringLiteral("9");
            LINK_GIORNO.clear();
            LINK_SETTIMANA.clear();
            if (gruppo == Gruppo::Dimmer) {
                QString modo = QStringLiteral("00100010");
                if (n1 != 0) accendi(modo, 4);
                if (n0 != 0) accendi(modo, 5);
                LINK_MODO = modo;
                LINK_STGIU = LINK_STSU = LINK_TGIU = LINK_TSU = QStringLiteral("0");
                LINK_MODO_COL = QStringLiteral("00000010");
                LINK_VACC = LINK_VSPE = LINK_VPART = QStringLiteral("0");
                buslink::COMPONI_STRINGA_BASE();
                buslink::COMPONI_STRINGA_DIMMER();
            } else {
                QString modo = QStringLiteral("00000000");
                if (n1 != 0) accendi(modo, 5);
                if (n0 != 0) accendi(modo, 4);
                LINK_MODO = modo;
                if (gruppo == Gruppo::Classico) {
                    buslink::COMPONI_STRINGA_BASE();
                    LINK_PROG2.clear();
                } else {
                    tempoAcceso(t);
                    LINK_ORA.clear();
                    LINK_SETTIMANA = QStringLiteral("11100000");
                    LINK_TEMPO_ON1_LETTO = LINK_TEMPO_ON1;
                    LINK_TEMPO_ON2_LETTO = LINK_TEMPO_ON2;
                    LINK_TEMPO_OFF1_LETTO.clear();
                    LINK_TEMPO_OFF2_LETTO.clear();
                    LINK_TEMPO_ASP1_LETTO.clear();
                    LINK_TEMPO_ASP2_LETTO.clear();
                    LINK_STGIU.clear();
                    LINK_STSU.clear();
                    LINK_TGIU.clear();
                    LINK_TSU.clear();
                    LINK_MODO_COL = numero(n1);
                    LINK_VACC = numero(n0);
                    LINK_VSPE.clear();
                    LINK_VPART.clear();
                    LINK_SPEC_9.clear();
                    LINK_SPEC_10.clear();
                    buslink::COMPONI_STRINGHE_NUO();
                }
            }
            AGGIUNGI_COMANDO_VOCALE(nome, sorgente);
        }

        // Second pass: the voice gateway's own row for point 1 of each type-52 module.
        LINK_PROG1.clear();
        LINK_PROG2.clear();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString nome = rs->Fields(QStringLiteral("nome_vocale"));
            const QString codice = rs->Fields(QStringLiteral("codice"));
            if (nome.isEmpty() || codice.mid(4, 2) != QLatin1String("52") || rs->Fields(QStringLiteral("campo")).toString() != QLatin1String("1"))
                continue;
            AGGIUNGI_COMANDO_VOCALE(nome, codice.left(4) + QStringLiteral("/01"));
        }
    });
    LINK_PROG1.clear();
    LINK_PROG2.clear();
}

} // namespace voice
