/*
 * Checks the shell's key filters, each of which takes a typed character code by reference and then
 * leaves it, rewrites it or sets it to 0 to drop it. One table drives single keys through every
 * filter. A second table runs whole strings through TESTO_AMMESSO with a filter, so that the
 * per-key rule and the whole-text rule can be compared. The last test connects two filters to real
 * text boxes' KeyPress signal and checks the text that typing leaves. Codes are Windows-1252
 * values, and 8, 13 and 22 are Backspace, Enter and the paste key.
 */
#include "platform/widgets.h"
#include "shell/key_filters.h"
#include "support/app_state.h"
#include "support/keys.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using Filter = void (*)(int&);

// A row of the key table. The filter's name is used only to label a failure; the pointer is what
// runs.
struct Key {
    const char* filter;
    Filter f;
    int code;      // typed (Windows-1252)
    int expected;  // what the box gets; 0 = dropped
};

TEST(KeyFilters, KeepChangeOrDropEachKey) {
    using namespace shell;
    // These are named so the rows read by meaning: names and project names accept the degree sign,
    // while names drop e-grave and the apostrophe.
    const int degree = 0xB0, eGrave = 0xE8, apostrophe = '\'';
    // Each row is one call. For example, 'f' through FILTRA_TASTO_HEX comes back as 'F' and 'G'
    // comes back as 0. Backspace (8) survives only the _BS variant. NOME passes '/' that TESTO
    // drops, and TESTO passes Enter (13) that NOME drops.
    const Key keys[] = {
        // hexadecimal, without Backspace
        {"HEX", FILTRA_TASTO_HEX, '7', '7'},       {"HEX", FILTRA_TASTO_HEX, 'F', 'F'},
        {"HEX", FILTRA_TASTO_HEX, 'f', 'F'},       {"HEX", FILTRA_TASTO_HEX, 'a', 'A'},
        {"HEX", FILTRA_TASTO_HEX, 'G', 0},         {"HEX", FILTRA_TASTO_HEX, 'g', 0},
        {"HEX", FILTRA_TASTO_HEX, 8, 0},           {"HEX", FILTRA_TASTO_HEX, ' ', 0},
        // hexadecimal with Backspace
        {"HEX_BS", FILTRA_TASTO_HEX_BS, 8, 8},     {"HEX_BS", FILTRA_TASTO_HEX_BS, 'c', 'C'},
        {"HEX_BS", FILTRA_TASTO_HEX_BS, '0', '0'}, {"HEX_BS", FILTRA_TASTO_HEX_BS, 'x', 0},
        {"HEX_BS", FILTRA_TASTO_HEX_BS, 13, 0},    {"HEX_BS", FILTRA_TASTO_HEX_BS, 22, 0},
        // decimal
        {"NUMERO", FILTRA_TASTO_NUMERO, '9', '9'}, {"NUMERO", FILTRA_TASTO_NUMERO, 8, 8},
        {"NUMERO", FILTRA_TASTO_NUMERO, '-', 0},   {"NUMERO", FILTRA_TASTO_NUMERO, 'A', 0},
        {"NUMERO", FILTRA_TASTO_NUMERO, '.', 0},
        {"NUMERO_SEGNO", FILTRA_TASTO_NUMERO_SEGNO, '-', '-'}, {"NUMERO_SEGNO", FILTRA_TASTO_NUMERO_SEGNO, 8, 8},
        {"NUMERO_SEGNO", FILTRA_TASTO_NUMERO_SEGNO, '+', 0},   {"NUMERO_SEGNO", FILTRA_TASTO_NUMERO_SEGNO, '3', '3'},
        // names
        {"NOME", FILTRA_TASTO_NOME, degree, degree}, {"NOME", FILTRA_TASTO_NOME, '/', '/'},
        {"NOME", FILTRA_TASTO_NOME, 'k', 'k'},       {"NOME", FILTRA_TASTO_NOME, ' ', ' '},
        {"NOME", FILTRA_TASTO_NOME, 3, 3},           {"NOME", FILTRA_TASTO_NOME, 22, 22},
        {"NOME", FILTRA_TASTO_NOME, 8, 8},           {"NOME", FILTRA_TASTO_NOME, 13, 0},
        {"NOME", FILTRA_TASTO_NOME, eGrave, 0},      {"NOME", FILTRA_TASTO_NOME, apostrophe, 0},
        {"NOME", FILTRA_TASTO_NOME, ';', 0},         {"NOME", FILTRA_TASTO_NOME, ':', 0},
        {"NOME", FILTRA_TASTO_NOME, 0x80, 0},        // the euro sign
        {"NOME", FILTRA_TASTO_NOME, '-', '-'},       {"NOME", FILTRA_TASTO_NOME, '_', '_'},
        {"NOME", FILTRA_TASTO_NOME, '.', '.'},       {"NOME", FILTRA_TASTO_NOME, ',', ','},
        {"NOME", FILTRA_TASTO_NOME, '+', 0},         {"NOME", FILTRA_TASTO_NOME, '\\', 0},
        // project names
        {"TESTO", FILTRA_TASTO_TESTO, 13, 13},       {"TESTO", FILTRA_TASTO_TESTO, '/', 0},
        {"TESTO", FILTRA_TASTO_TESTO, '_', '_'},     {"TESTO", FILTRA_TASTO_TESTO, degree, degree},
        {"TESTO", FILTRA_TASTO_TESTO, '\\', 0},      {"TESTO", FILTRA_TASTO_TESTO, '(', 0},
        {"TESTO", FILTRA_TASTO_TESTO, '-', '-'},     {"TESTO", FILTRA_TASTO_TESTO, '.', '.'},
        {"TESTO", FILTRA_TASTO_TESTO, ',', ','},     {"TESTO", FILTRA_TASTO_TESTO, ' ', ' '},
        {"TESTO", FILTRA_TASTO_TESTO, 8, 8},         {"TESTO", FILTRA_TASTO_TESTO, 22, 22},
    };
    for (const Key& k : keys) {
        int code = k.code;
        // The filter rewrites its argument in place, so it gets a copy; the row stays const and
        // the failure message can still show the original code.
        k.f(code);
        EXPECT_EQ(code, k.expected) << "FILTRA_TASTO_" << k.filter << " with code " << k.code;
    }
}

// The rows pair the filters' per-key differences (the slash, accented letters, Enter, the paste
// code) with whole-text results. A case that a key filter would rewrite, such as lower-case hex,
// is rejected rather than raised, and the empty string is accepted.
TEST(KeyFilters, WholeTextsFollowTheKeyRule) {
    using namespace shell;
    struct Text {
        QString text;
        Filter f;
        bool accepted;
    };
    const Text texts[] = {
        {QStringLiteral("Casa 1° piano_B.2"), FILTRA_TASTO_TESTO, true},
        {QStringLiteral("Casa/1"), FILTRA_TASTO_TESTO, false},
        {QStringLiteral("Casa/1"), FILTRA_TASTO_NOME, true},
        {QStringLiteral("Luce-bagno_2.1,B"), FILTRA_TASTO_NOME, true},
        {QStringLiteral("Villa-Rossi_2.1,B"), FILTRA_TASTO_TESTO, true},
        // The whole alphabet of names, blank included, and of project names (without "/").
        {QStringLiteral("°0123456789ABCDEFGHILMNOPQRSTUVWZXYKJabcdefghilmnopqrstuvwzxykj.,-_/ "),
         FILTRA_TASTO_NOME, true},
        {QStringLiteral("°0123456789ABCDEFGHILMNOPQRSTUVWZXYKJabcdefghilmnopqrstuvwzxykj.,-_ "),
         FILTRA_TASTO_TESTO, true},
        {QStringLiteral("Caffè"), FILTRA_TASTO_NOME, false},
        {QStringLiteral("l'ingresso"), FILTRA_TASTO_NOME, false},
        {QStringLiteral("riga\r"), FILTRA_TASTO_TESTO, false},  // Enter passes as a key, never inside a text
        {QStringLiteral("a\x16"), FILTRA_TASTO_NOME, false},    // nor the paste key
        {QStringLiteral("00AB"), FILTRA_TASTO_HEX_BS, true},
        {QStringLiteral("00ab"), FILTRA_TASTO_HEX_BS, false},   // a key would raise it; a text is taken as it is
        {QString(), FILTRA_TASTO_NOME, true},
    };
    // Each string is printed on failure so that the failing row can be told apart.
    for (const Text& t : texts) EXPECT_EQ(TESTO_AMMESSO(t.text, t.f), t.accepted) << t.text.toStdString();
}

// Both boxes get the same typed text and then Backspace, and only the filter differs. Any
// difference between them therefore comes from Backspace being dropped by FILTRA_TASTO_HEX.
TEST(KeyFilters, ABoxWithTheHexFilterTypesUpperCaseAndBackspaceOnlyWithTheBsFilter) {
    testsupport::resetRunState();
    platform::TextBox hex(QStringLiteral("Text1"), nullptr);
    platform::TextBox hexBs(QStringLiteral("Text3"), nullptr);
    // KeyPress hands the code by reference, so the box inserts whatever the filter leaves, and
    // nothing when it is set to 0.
    QObject::connect(&hex, &platform::TextBox::KeyPress, [](int& k) { shell::FILTRA_TASTO_HEX(k); });
    QObject::connect(&hexBs, &platform::TextBox::KeyPress, [](int& k) { shell::FILTRA_TASTO_HEX_BS(k); });
    for (platform::TextBox* b : {&hex, &hexBs}) {
        // 'a' and 'f' come out upper case, and 'G' and 'z' are dropped, which leaves 0A5F in both
        // boxes.
        testsupport::typeText(b, QStringLiteral("0a5fGz"));
        EXPECT_EQ(b->text(), QStringLiteral("0A5F"));
        QTest::keyClick(b, Qt::Key_Backspace);
    }
    EXPECT_EQ(hex.text(), QStringLiteral("0A5F")) << "Backspace is dropped";
    EXPECT_EQ(hexBs.text(), QStringLiteral("0A5"));
    // Home then Delete removes the leading 0 even in the box whose filter drops Backspace, because
    // Delete does not pass through KeyPress.
    QTest::keyClick(&hex, Qt::Key_Home);
    QTest::keyClick(&hex, Qt::Key_Delete);
    EXPECT_EQ(hex.text(), QStringLiteral("A5F")) << "Delete never reaches the filter";
}

} // namespace
