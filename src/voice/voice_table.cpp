#include "voice/voice_table.h"

#include "buslink/link_strings.h"
#include "conversions/conversions.h"
#include "links/link_record.h"
#include "store/project_db.h"
#include "store/schema.h"
#include "store/texts_extra.h"
#include "voice/vocabulary.h"

#include <cmath>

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

// Whether the number a text begins with goes into one byte of a frame as it is: the builders
// write one outside 0..255 as "00" and round a fraction, and either way the module would keep
// another value than the stored one (25.5 s would become 26 s, 30.5 s 30 s).
bool entraInUnByte(const QString& testo) {
    const double v = conversions::VALORE_NUMERICO(testo);
    return v >= 0 && v <= 255 && v == std::floor(v);
}

// The same for the one base-36 digit of an output number.
bool entraInUnaCifra(double v) { return v >= 0 && v <= 34 && v == std::floor(v); }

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

// The new row takes the highest ID + 1: the rows have no order of their own, so "the last row"
// would be whichever the file returns last.
void AGGIUNGI_COMANDO_VOCALE(platform::Database& db, const QString& comando, const QString& sorgente) {
    const QString v = comando.toLower();
    db.Execute(QStringLiteral("INSERT INTO VOCALI (ID, Codice, PROG1, PROG2, Funzione, VGW_VOCALE, nick_vocale) "
                              "VALUES (ifnull((SELECT MAX(ID) FROM VOCALI), 0) + 1, ?, ?, ?, '', ?, ?)"),
               {sorgente, links::LINK_PROG1, links::LINK_PROG2, v, v});
    STATO_COMANDI_VOCALI = QString::fromUtf8(kComandiVocaliCaricati);
}

} // namespace

QString SORGENTE_VOCALE(int n) {
    const int blocco = (n - 1) / kIndiciPerBlocco + 1;
    const int indice = (n - 1) % kIndiciPerBlocco + 1;
    return QStringLiteral("00") + conversions::DECIMALE_A_HEX2(QString::number(blocco)) + QLatin1Char('/') +
           conversions::DECIMALE_A_HEX2(QString::number(indice));
}

void CANCELLA_ASSOCIAZIONI_VOCALI(platform::Database& db) {
    // Looked up in the file's own layout, not added and its failure ignored: a file that is
    // locked or read-only must not pass for one that has the column already.
    if (!store::columnExists(db, QStringLiteral("VOCALI"), QStringLiteral("nick_vocale")))
        db.Execute(QStringLiteral("ALTER TABLE VOCALI ADD COLUMN nick_vocale text(60)"));
    // Each appended row looks up the highest ID: with the index that stays one short step, not
    // a walk over the rows already appended.
    db.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS VOCALI_ID ON VOCALI (ID)"));
    db.Execute(QStringLiteral("DELETE FROM VOCALI"));
}

std::vector<PuntoNonCodificabile> AGGIUNTE_ASSOCIAZIONI_VOCALI_NEW(platform::Database& db) {
    using namespace links;
    std::vector<PuntoNonCodificabile> nonCodificabili;
    auto rs = db.OpenRecordset(QStringLiteral("Select * From nick WHERE  substr(codice,5) NOT LIKE 'FF' order by ID"));
    if (rs->Eof()) return nonCodificabili;

    // All rows or none: a run that stops half-way must not leave a table that lists only some
    // of the voice links.
    db.Transaction([&] {
        int indice = 0;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString nome = rs->Fields(QStringLiteral("nome_vocale"));
            if (nome.isEmpty()) continue;
            const QString e1 = rs->Fields(QStringLiteral("eventi_on"));
            const QString e0 = rs->Fields(QStringLiteral("eventi_off"));
            const double t = conversions::VALORE_NUMERICO(rs->Fields(QStringLiteral("tempi")));
            const double n1 = conversions::VALORE_NUMERICO(e1), n0 = conversions::VALORE_NUMERICO(e0);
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
            AGGIUNGI_COMANDO_VOCALE(db, nome, sorgente);
            const auto segna = [&](PuntoNonCodificabile::Motivo m) {
                nonCodificabili.push_back({codice.left(6), LINK_OUT_RX, nome, m});
            };
            const double uscita = conversions::VALORE_NUMERICO(LINK_OUT_RX);
            if (gruppo == Gruppo::Dimmer) {
                if (indiceNelBlocco + 128 > 255) segna(PuntoNonCodificabile::Motivo::IndiceDimmer);
                if (!entraInUnaCifra(uscita + 8)) segna(PuntoNonCodificabile::Motivo::Uscita);
            } else if (gruppo == Gruppo::Classico) {
                if (!entraInUnaCifra(uscita)) segna(PuntoNonCodificabile::Motivo::Uscita);
            } else {
                if (!entraInUnByte(LINK_TEMPO_ON2)) segna(PuntoNonCodificabile::Motivo::Tempo);
                if (!entraInUnByte(LINK_MODO_COL) || !entraInUnByte(LINK_VACC)) segna(PuntoNonCodificabile::Motivo::Evento);
                if (!entraInUnByte(LINK_OUT_RX)) segna(PuntoNonCodificabile::Motivo::Uscita);
            }
        }

        // Second pass: the voice gateway's own row for point 1 of each type-52 module.
        LINK_PROG1.clear();
        LINK_PROG2.clear();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString nome = rs->Fields(QStringLiteral("nome_vocale"));
            const QString codice = rs->Fields(QStringLiteral("codice"));
            if (nome.isEmpty() || codice.mid(4, 2) != QLatin1String("52") || rs->Fields(QStringLiteral("campo")).toString() != QLatin1String("1"))
                continue;
            AGGIUNGI_COMANDO_VOCALE(db, nome, codice.left(4) + QStringLiteral("/01"));
        }
    });
    LINK_PROG1.clear();
    LINK_PROG2.clear();
    return nonCodificabili;
}

EsitoVocali RICOSTRUISCI_VOCALI(platform::Database& db) {
    EsitoVocali esito;
    const QString stato = STATO_COMANDI_VOCALI;
    try {
        db.Transaction([&] {
            CANCELLA_ASSOCIAZIONI_VOCALI(db);
            esito.nonCodificabili = AGGIUNTE_ASSOCIAZIONI_VOCALI_NEW(db);
        });
        auto conta = db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM VOCALI"));
        esito.righe = conta->Fields(QStringLiteral("n")).toString().toInt();
    } catch (const platform::DbError& e) {
        // Nothing of the rebuild was stored: the table, and what the status says of it, stay.
        STATO_COMANDI_VOCALI = stato;
        links::LINK_PROG1.clear();
        links::LINK_PROG2.clear();
        esito = EsitoVocali{};
        esito.riuscito = false;
        esito.errore = e.text();
    }
    return esito;
}

QString DESCRIVI(const PuntoNonCodificabile& p) {
    int testo = store::EXTRA_VOCALE_TEMPO;
    switch (p.motivo) {
    case PuntoNonCodificabile::Motivo::IndiceDimmer: testo = store::EXTRA_VOCALE_INDICE_DIMMER; break;
    case PuntoNonCodificabile::Motivo::Tempo: testo = store::EXTRA_VOCALE_TEMPO; break;
    case PuntoNonCodificabile::Motivo::Evento: testo = store::EXTRA_VOCALE_EVENTO; break;
    case PuntoNonCodificabile::Motivo::Uscita: testo = store::EXTRA_VOCALE_USCITA; break;
    }
    return p.codice + QLatin1Char('/') + p.filo + QStringLiteral("  \"") + p.comando + QStringLiteral("\"  ") + store::TESTO_EXTRA(testo);
}

} // namespace voice
