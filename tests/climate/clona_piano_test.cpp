// The clone plan on its own: which links and modules a clone of the templates creates, column by
// column, and which typed numbers it refuses, on a real project file.

#include "clona_fixture.h"

#include "climate/clona_piano.h"
#include "links/clone_lists.h"
#include "links/comparator_pairs.h"
#include "store/point_queries.h"
#include "store/texts_extra.h"

using namespace climate;
using clonatest::digitato;

namespace {

const char* const kColonne[kColonneLink] = {
    "ID", "PROG", "identificativoRX", "OUT_RX", "identificativoTX", "IN_TX", "opzione", "modo_", "on_", "off_",
    "tempo_on1", "tempo_on2", "tempo_off1", "tempo_off2", "tempo_asp1", "tempo_asp2", "notee", "Solo_se", "minuto",
    "ora", "giorno", "settimana", "dato13", "stgiu", "stsu", "tgiu", "tsu", "modo_col", "vacc", "vspe", "vpart",
    "PROG1", "PROG2", "VOC", "NOME_VOCALE", "num_wizard", "opzione_wizard", "selezione", "SPEC_9", "SPEC_10"};

class PianoDelClone : public clonatest::ProgettoClone {
protected:
    std::vector<ModelloClone> modelli(const QString& rele = digitato("1A0111"), const QString& dimmer = digitato("1A0205")) {
        return {{kRele, QStringLiteral("Luci camera"), rele}, {kDimmer, QStringLiteral("Dimmer camera"), dimmer}};
    }
    const ZonaClone camera{QStringLiteral("3"), QStringLiteral("Camera 003")};

    // Every column of the stored link `id`, in the plan's order.
    ColonneLink memorizzato(int id) {
        QStringList nomi;
        for (const char* c : kColonne) nomi << QStringLiteral("ifnull(%1,'')").arg(QLatin1String(c));
        const QStringList r = righe(QStringLiteral("SELECT %1 FROM associazioni WHERE ID = ?").arg(nomi.join(',')), {id});
        ColonneLink c;
        const QStringList v = r.value(0).split('|');
        for (int k = 0; k < kColonneLink && k < v.size(); ++k) c[static_cast<size_t>(k)] = v[k];
        return c;
    }
};

TEST_F(PianoDelClone, EveryLinkTouchingATemplateIsPlannedWithItsEndsMovedToTheClones) {
    collegamenti();
    // Distinct values in the columns a link editor sets, so that a column copied to the wrong
    // place shows.
    int n = 0;
    for (const char* c : {"Solo_se", "minuto", "ora", "giorno", "settimana", "dato13", "stgiu", "stsu", "tgiu", "tsu", "vacc",
                          "vspe", "vpart", "selezione", "SPEC_9", "SPEC_10", "tempo_off1", "tempo_off2", "tempo_asp1", "tempo_asp2"})
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET %1 = ? || ID").arg(QLatin1String(c)), {QStringLiteral("v%1_").arg(++n)});
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET num_wizard = '9', opzione_wizard = '2', VOC = 'x'"));

    const climate::PianoClone piano = PIANO_CLONE(modelli(), camera, false);
    ASSERT_TRUE(piano.rifiuto.isEmpty()) << piano.rifiuto.toStdString();

    // ID of the template link, then what the clone's ends become.
    const struct {
        int id;
        const char* rx;
        const char* tx;
        const char* in;
    } attesi[] = {
        {1, "1A0205/1", "1A0111/1", "1"},   // between two templates: between the two clones
        {2, "1A0111/1", "0B0111/2", "2"},   // from an outside keypad: the same keypad to the clone
        {3, "1A0111/2", "FFFEFF/3", "3"},   // from a gateway channel: the channel numbered as the zone's ID
        {4, "1A0111/3", "0B0111/4", "4"},   // an RGB output's three rows, in their order
        {5, "1A0111/4", "0B0111/4", "4"},
        {6, "1A0111/5", "0B0111/4", "4"},
        {7, "0C0111/1", "1A0111/2", "2"},   // from a template to an outside relay: from the clone
    };
    ASSERT_EQ(piano.link.size(), std::size(attesi));  // the link among outside modules is not taken
    for (size_t i = 0; i < piano.link.size(); ++i) {
        SCOPED_TRACE(attesi[i].id);
        const ColonneLink& l = piano.link[i];
        ColonneLink atteso = memorizzato(attesi[i].id);
        atteso[L_RX] = QString::fromLatin1(attesi[i].rx);
        atteso[L_TX] = QString::fromLatin1(attesi[i].tx);
        atteso[L_IN_TX] = QString::fromLatin1(attesi[i].in);
        for (int k : {L_ID, L_PROG, L_NOTEE, L_PROG1, L_PROG2, L_VOC, L_NUM_WIZARD, L_OPZIONE_WIZARD}) atteso[static_cast<size_t>(k)].clear();
        for (int k = 0; k < kColonneLink; ++k) EXPECT_EQ(l[static_cast<size_t>(k)], atteso[static_cast<size_t>(k)]) << kColonne[k];
    }
    // The template link's voice name goes with it, not the record's last one.
    EXPECT_EQ(piano.link[0][L_NOME_VOCALE], "Luce soffitto");
    EXPECT_EQ(piano.link[1][L_NOME_VOCALE], "");
}

TEST_F(PianoDelClone, EachModuleIsItsTemplateUnderTheNewCodeWithTheZoneLabelInItsNames) {
    // A long template name: the clone's name is cut to 50 characters.
    const QString lungo = QStringLiteral("Luci della camera matrimoniale lato giardino");
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET nome = ? WHERE Codice = ?"), {lungo, QString::fromLatin1(kRele)});
    std::vector<ModelloClone> m = modelli();
    m[0].nome = lungo;
    const climate::PianoClone piano = PIANO_CLONE(m, camera, false);
    ASSERT_TRUE(piano.rifiuto.isEmpty());
    ASSERT_EQ(piano.moduli.size(), 2u);

    const ModuloDaCreare& r = piano.moduli[0];
    EXPECT_EQ(r.modello, kRele);
    EXPECT_EQ(r.codice, "1A0111");
    const store::ModuloInModifica& c = r.contenuto;
    EXPECT_EQ(c.NOME_MODULO, (lungo + " COPIA Camera 003").left(50));
    EXPECT_EQ(c.NOME_MODULO.size(), 50);
    EXPECT_EQ(piano.moduli[1].contenuto.NOME_MODULO, "Dimmer camera COPIA Camera 003");
    EXPECT_EQ(c.MODO5_MODULO, "");
    EXPECT_EQ(c.ESITO_MODULO, "");
    EXPECT_EQ(c.NUMERO_PUNTI, 12);
    const struct {
        int punto;
        const char* nome;
    } nomi[] = {{1, "Luci camera p1 Camera 003"}, {2, "Luci camera p2 Camera 003"}, {3, ""}, {9, ""}, {12, ""}, {11, "Luci camera p11 Camera 003"}};
    for (const auto& p : nomi) {
        SCOPED_TRACE(p.punto);
        EXPECT_EQ(c.punto("nick", p.punto), QString::fromUtf8(p.nome));
        EXPECT_EQ(c.punto("codice", p.punto), "1A0111");
        EXPECT_EQ(c.punto("testo", p.punto), QStringLiteral("nota %1").arg(p.punto));
    }
    EXPECT_EQ(c.SET_MODULO[3], "  3A2");
    EXPECT_EQ(c.MODO2_MODULO, "010101010101");
    EXPECT_EQ(c.GRUPPI_LOGICA[1], "3");
    EXPECT_EQ(c.NOME_LOGICA[1], "Notte");
}

TEST_F(PianoDelClone, TypedNumbersAreCheckedAgainAndAnyRefusalPlansNothing) {
    collegamenti();
    const struct {
        const char* caso;
        QString rele, dimmer;
        bool tecnico;
        QString messaggio;  // empty: accepted
    } casi[] = {
        {"accepted", digitato("1A0111"), digitato("1A0205"), false, {}},
        {"type of the other template", digitato("1A0105"), digitato("1A0205"), false, store::TESTOL[40]},
        {"wrong check code", QStringLiteral("1A011100"), digitato("1A0205"), false, store::TESTOL[50]},
        {"any check code in technician mode", QStringLiteral("1A0111ZZ").left(6) + "00", QStringLiteral("1A0205FF"), true, {}},
        {"number of a module of the project", digitato("0B0111"), digitato("1A0205"), false, store::TESTOL[41]},
        {"number of a module of another type", digitato("0A0211"), digitato("1A0205"), false, store::TESTOL[41]},
        {"one number in two rows", digitato("1A0111"), digitato("1A0105"), false, store::TESTOL[41]},
        {"not hexadecimal", QStringLiteral("1A01-1"), digitato("1A0205"), true, store::TESTOL[50]},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const climate::PianoClone piano = PIANO_CLONE(modelli(c.rele, c.dimmer), camera, c.tecnico);
        if (c.messaggio.isEmpty()) {
            EXPECT_EQ(piano.rifiuto, "");
            EXPECT_EQ(piano.moduli.size(), 2u);
            EXPECT_EQ(piano.link.size(), 7u);
        } else {
            EXPECT_TRUE(piano.rifiuto.endsWith(c.messaggio)) << piano.rifiuto.toStdString();
            EXPECT_TRUE(piano.moduli.empty());
            EXPECT_TRUE(piano.link.empty());
        }
    }
    // The same number in two rows of different types: refused as a number already taken.
    EXPECT_EQ(VERIFICA_CODICE_CLONE(digitato("1A0105"), QStringLiteral("05"), false, {QStringLiteral("1A0111")}), RifiutoCodice::Ripetuto);
    EXPECT_EQ(TESTO_RIFIUTO(RifiutoCodice::Ripetuto), 41);
}

TEST_F(PianoDelClone, AGatewayLinkNeedsAZoneWithAChannelAndTwentyTemplatesAtMost) {
    collegamenti();
    const climate::PianoClone senzaCanale = PIANO_CLONE(modelli(), {QStringLiteral("256"), QStringLiteral("Torre 256")}, false);
    EXPECT_EQ(senzaCanale.rifiuto, store::TESTO_EXTRA(store::EXTRA_CLONA_CANALE_GATEWAY).arg(256));
    EXPECT_TRUE(senzaCanale.link.empty());
    EXPECT_EQ(PIANO_CLONE(modelli(), {QStringLiteral("255"), QStringLiteral("T")}, false).rifiuto, "");

    std::vector<ModelloClone> ventuno;
    for (int i = 0; i < 21; ++i) ventuno.push_back({kRele, QString(), digitato(QStringLiteral("2%1").arg(i, 3, 16, QLatin1Char('0')).toUpper() + "11")});
    EXPECT_EQ(PIANO_CLONE(ventuno, camera, false).rifiuto, store::TESTO_EXTRA(store::EXTRA_CLONA_TROPPI_MODELLI).arg(21).arg(20));
}

TEST_F(PianoDelClone, TheEditBufferAndTheCurrentLinkAreLeftAsFound) {
    collegamenti();
    // A module editor beside: the outside keypad loaded, a link half made in the record.
    store::LEGGI_MODULO(QString::fromLatin1(kTastiera));
    store::MODULO_CORRENTE = QString::fromLatin1(kTastiera);
    store::NICK_PUNTI[1] = QStringLiteral("typed, not saved");
    store::ID_MODULO = QStringLiteral("77");
    links::azzera_per_link();
    links::LINK_IDENTIFICATIVO_RX = QStringLiteral("0C0111/3");
    links::LINK_NOME_VOCALE = QStringLiteral("Scale");
    linkeditor::ID_UTILIZZATORE = QStringLiteral("0C0111");
    const store::ModuloInModifica prima = store::ModuloInModifica::attuale();
    const QString txPrima = links::LINK_IDENTIFICATIVO_TX;  // the reset keeps the commanding point

    const climate::PianoClone piano = PIANO_CLONE(modelli(), camera, false);
    ASSERT_TRUE(piano.rifiuto.isEmpty());
    ESEGUI_PIANO(piano, camera);
    const store::ModuloInModifica dopo = store::ModuloInModifica::attuale();
    EXPECT_EQ(dopo.MODULO_CORRENTE, prima.MODULO_CORRENTE);
    EXPECT_EQ(dopo.ID_MODULO, "77");
    EXPECT_EQ(dopo.NOME_MODULO, prima.NOME_MODULO);
    EXPECT_EQ(dopo.ESITO_MODULO, prima.ESITO_MODULO);
    EXPECT_EQ(dopo.NUMERO_PUNTI, prima.NUMERO_PUNTI);
    EXPECT_EQ(dopo.punti, prima.punti);
    EXPECT_EQ(dopo.SET_MODULO, prima.SET_MODULO);
    EXPECT_EQ(dopo.TIPO_MODULO, prima.TIPO_MODULO);
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_RX, "0C0111/3");
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, txPrima);
    EXPECT_EQ(linkeditor::ID_UTILIZZATORE, "0C0111");
    EXPECT_EQ(links::LINK_NOME_VOCALE, "Scale");
    EXPECT_EQ(links::LINK_PROG1, "");
    // ... and the clones were written.
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM attive WHERE ID_clone = '3'")), QStringList{"2"});
}

} // namespace

namespace {

// A comparator is two rows to one receiving point that only work together. When only one of them
// touches a template, the clone still gets both, next to each other by ID, or the receiver would
// be programmed with half a comparator.
TEST_F(PianoDelClone, AComparatorRowBringsItsPartnerAlongIntoTheClone) {
    collegamenti();
    auto comparatore = [](const char* rx, int out, const char* txPrima, int inPrima, const char* txSeconda, int inSeconda) {
        collega(QString::fromLatin1(rx), out, QString::fromLatin1(txPrima), inPrima, QStringLiteral("010000000"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET giorno = '004' WHERE ID = (SELECT max(ID) FROM associazioni)"));
        collega(QString::fromLatin1(rx), out, QString::fromLatin1(txSeconda), inSeconda, QStringLiteral("01000000R"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET giorno = '003' WHERE ID = (SELECT max(ID) FROM associazioni)"));
    };
    comparatore(kFuori, 9, kRele, 6, kTastiera, 5);    // IDs 9, 10: the template measures
    comparatore(kFuori, 10, kTastiera, 6, kRele, 7);   // IDs 11, 12: the template sets the level
    ASSERT_EQ(links::PARTNER_COMPARATORE(9), std::optional<int>(10));
    ASSERT_EQ(links::PARTNER_COMPARATORE(12), std::optional<int>(11));

    const climate::PianoClone piano = PIANO_CLONE(modelli(), camera, false);
    ASSERT_TRUE(piano.rifiuto.isEmpty()) << piano.rifiuto.toStdString();
    QStringList capi;
    for (const ColonneLink& l : piano.link) capi << l[L_RX] + " <- " + l[L_TX];
    EXPECT_EQ(capi.mid(7), (QStringList{"0C0111/9 <- 1A0111/6", "0C0111/9 <- 0B0111/5", "0C0111/10 <- 0B0111/6",
                                        "0C0111/10 <- 1A0111/7"}));

    // Written, each clone row finds its partner.
    ESEGUI_PIANO(piano, camera);
    const QStringList id = righe(QStringLiteral("SELECT ID FROM associazioni WHERE identificativoTX IN ('1A0111/6', '1A0111/7') ORDER BY ID"));
    ASSERT_EQ(id.size(), 2);
    EXPECT_TRUE(links::PARTNER_COMPARATORE(id[0].toInt()).has_value());
    EXPECT_TRUE(links::PARTNER_COMPARATORE(id[1].toInt()).has_value());

    // The zone's delete takes the partner copies too, though they touch no clone.
    ASSERT_TRUE(CANCELLA_ZONA_CLONATA(camera.id));
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM associazioni")), QStringList{"12"});
}

// A climate function outside the set that reads a template: its reading row ("U") brings its
// setting row along, after it, as the function keeps them; a setting row from a template brings
// the reading row before it.
TEST_F(PianoDelClone, AClimateRowBringsTheOtherRowOfItsSeasonAlongInItsPlace) {
    collegamenti();
    // The relay takes the place of the function's module: the rows are stored into one of its
    // outputs, then moved to its calculation point 35.
    auto coppia = [](const char* txLettura, int inLettura, const char* txImpostazione, int inImpostazione) {
        collega(QString::fromLatin1(kFuori), 9, QString::fromLatin1(txLettura), inLettura, QStringLiteral("01000000U"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET giorno = '006' WHERE ID = (SELECT max(ID) FROM associazioni)"));
        collega(QString::fromLatin1(kFuori), 9, QString::fromLatin1(txImpostazione), inImpostazione, QStringLiteral("01000000R"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET giorno = '003' WHERE ID = (SELECT max(ID) FROM associazioni)"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET identificativoRX = ?, OUT_RX = '35' WHERE OUT_RX = '9'"),
                                   {QString::fromLatin1(kFuori) + QStringLiteral("/35")});
    };
    coppia(kRele, 8, kTastiera, 7);   // IDs 9, 10: summer, the template reads
    coppia(kTastiera, 9, kRele, 10);  // IDs 11, 12: winter, the template sets

    const climate::PianoClone piano = PIANO_CLONE(modelli(), camera, false);
    ASSERT_TRUE(piano.rifiuto.isEmpty()) << piano.rifiuto.toStdString();
    QStringList capi;
    for (const ColonneLink& l : piano.link) capi << l[L_RX] + " <- " + l[L_TX] + " " + l[L_MODO];
    EXPECT_EQ(capi.mid(7), (QStringList{"0C0111/35 <- 1A0111/8 01000000U", "0C0111/35 <- 0B0111/7 01000000R",
                                        "0C0111/35 <- 0B0111/9 01000000U", "0C0111/35 <- 1A0111/10 01000000R"}));
}

} // namespace
