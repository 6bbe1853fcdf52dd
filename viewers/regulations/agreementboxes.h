// Boxes in front of the paragraphs that a multilateral agreement departs from, each a link to the
// agreement, for the agreements the state of the page language has signed. Only road pages get
// them: the agreement rows carry the year alone.
#pragma once

#include <QString>

#include <vector>

namespace platform {
class TTable;
}

namespace regulations {

struct TAgreementPlace {
    QString version;
    QString page;
    // Agreement number such as M221.
    QString id;
    // Paragraph text or marker name; empty when the place is the anchor `section`.
    QString paragraph;
    QString section;
};

struct TAgreementSigner {
    QString version;
    QString id;
    QString state;
};

class TAgreementBoxes {
public:
    TAgreementBoxes() = default;
    // md_odkazy.dbf and md_staty.dbf, open.
    TAgreementBoxes(platform::TTable& places, platform::TTable& signers);
    TAgreementBoxes(std::vector<TAgreementPlace> places, std::vector<TAgreementSigner> signers);

    // The page text with the boxes of that version (year + regime letter) and state; a place
    // whose text is not on the page gets none. Places are taken in table order, each box directly
    // in front of its place, so two at one place keep the table order.
    QString Insert(const QString& text, const QString& version, const QString& page, const QString& state) const;

private:
    std::vector<TAgreementPlace> m_places;
    std::vector<TAgreementSigner> m_signers;
};

}  // namespace regulations
