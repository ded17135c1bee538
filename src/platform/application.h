#pragma once
// The program's application object. Every event of every window passes through it, so it is the
// one place where an error that a handler did not handle itself is caught: a failed read or
// write that escapes a click, a key, a timer or a received frame is shown to the installer and
// the program goes on, instead of ending with the work of every open window lost.

#include <QApplication>
#include <QString>
#include <functional>

namespace platform {

class Applicazione : public QApplication {
public:
    Applicazione(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The message an error caught there is shown with, built from the error's own description
// (null: the description alone). The program gives the text in the installer's language.
void setTestoErroreNonGestito(std::function<QString(const QString& descrizione)> testo);

} // namespace platform
