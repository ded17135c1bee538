#pragma once
// Writing the link editor's links: the current record taken as it stands, and a group of such
// records (one link, or the three rows of an RGB output) written as one change, each replacing
// the existing link of its pair after one question for the whole group.

#include <QString>
#include <functional>
#include <vector>

namespace linkeditor {

// Every field of the current link (links::LINK_* and their read copies) and the user point the
// store reads beside them, as they stand.
class RecordLink {
public:
    static RecordLink corrente();
    // Puts the fields back into the current link.
    void ripristina() const;

private:
    std::vector<QString> valori_;
};

// Writes the records as one change: a pair taken by a comparator's level setter refuses the
// whole group (text 116); pairs already linked are replaced after one Yes/No question (text 120),
// keeping the replaced row's wizard number and option; a replaced comparator row takes its
// partner row with it (PARTNER_COMPARATORE), and no other row. A value the store refuses, or a
// write that fails, shows why and leaves the project as it was. SALVATAGGIO_ANNULLATO is "SI"
// unless the group was written; RISPOSTA_UTENTE holds the answer when a question was asked.
// The current link is left as the last record. `ancora`, when given, is asked after the question
// (which waits, and the project may change meanwhile): false writes nothing, as a No.
bool SCRIVI_GRUPPO(const std::vector<RecordLink>& righe, const std::function<bool()>& ancora = {});

// Inside a link's write, for the current link: an end on a module the project no longer holds
// (deleted, its rows left as a slot "NNNNFF", or never there) throws links::LinkRefused naming
// the end and the module, so that the write stores nothing. A gateway channel ("FFFEFF/n") names
// no module.
void ESTREMI_NEL_PROGETTO();

} // namespace linkeditor
