// The printed roadside check list of the Czech and German form (TqrCheckList) and of the Slovak
// form (TqrCheckListSk): one A4 portrait report of the current row of taChL and its substances,
// captions in the language given to SetLanguage.
#pragma once

#include "checks/chlrun.h"
#include "platform/report/quickrep.h"

#include <array>
#include <memory>
#include <vector>

namespace consignment {
class TdmNL;
}

namespace checks {

class TqrCheckListBase : public platform::TQuickRep {
    Q_OBJECT
public:
    void SetLanguage(const QString& language);

    // The three marks of an answer row (items 11, 12, 13 to 31, 39) and their captions.
    struct TAnswerRow {
        platform::TQRLabel* number = nullptr;
        platform::TQRLabel* caption = nullptr;
        std::array<platform::TQRLabel*, 3> answers{};
        std::array<platform::TQRLabel*, 3> marks{};
    };
    // Rows by item number: 11, 12, 13 to 31, 39.
    TAnswerRow& Row(int item);
    platform::TQRLabel* lblTitle = nullptr;
    platform::TQRLabel* lblItem10 = nullptr;
    platform::TQRMemo* mmItem40 = nullptr;
    platform::TQRMemo* mmDriverSays = nullptr;
    platform::TQRLabel* lblAttachment = nullptr;

protected:
    TqrCheckListBase(const QString& name, consignment::TdmNL& dm, TChlLayout layout, QObject* owner);

private:
    struct TCaption {
        platform::TQRLabel* label;
        QString key;
        bool colon;
    };
    void buildGrid();
    void buildTail();
    // A caption whose text SetLanguage sets from the key.
    platform::TQRLabel* caption(platform::TQRBand* band, const QString& name, const QString& key, double left,
                                double top, double width, bool colon = false, double size = 7);
    platform::TQRLabel* field(platform::TQRBand* band, const QString& column, double left, double top, double width);
    double answerRow(platform::TQRBand* band, int item, const QString& number, const QString& key,
                     const std::array<const char*, 3>& answerKeys, double top);
    double valueRow(platform::TQRBand* band, const QString& number, const QString& key, const QString& column, double top);
    void gridBeforePrint();
    QString text(const QString& key) const;
    QString column(const QString& name) const;

    consignment::TdmNL& m_dm;
    TChlLayout m_layout;
    QString m_language = QStringLiteral("CZ");
    std::vector<TCaption> m_captions;
    std::vector<std::pair<platform::TQRLabel*, QString>> m_fields;  // value labels by column
    std::array<TAnswerRow, 22> m_rows;  // 11, 12, 13 to 31, 39
    platform::TQRLabel* m_lbl39 = nullptr;
    platform::TQRLabel* m_lbl40 = nullptr;
    platform::TQRLabel* m_lbl34 = nullptr;
    platform::TQRLabel* m_lblDriverSays = nullptr;
    platform::TQRLabel* m_lblItem41 = nullptr;
    platform::TQRLabel* m_item41 = nullptr;
    std::vector<platform::TQRLabel*> m_nationalities;
    std::vector<platform::TQRLabel*> m_signatures;
    std::vector<platform::TQRLabel*> m_notes;
};

class TqrCheckList : public TqrCheckListBase {
    Q_OBJECT
public:
    // The German form for language index 2, the Czech one otherwise.
    TqrCheckList(consignment::TdmNL& dm, int languageIndex, QObject* owner = nullptr);
};

class TqrCheckListSk : public TqrCheckListBase {
    Q_OBJECT
public:
    explicit TqrCheckListSk(consignment::TdmNL& dm, QObject* owner = nullptr);
};

// The report of the form of the language index, language set: the Slovak one for 4, the Czech
// and German one for any other index (a form the index does not name prints the Czech one).
std::unique_ptr<TqrCheckListBase> CheckListReport(consignment::TdmNL& dm, int languageIndex, const QString& language);

}  // namespace checks
