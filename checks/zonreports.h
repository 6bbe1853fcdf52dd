// The three forms of the printed accident report: the cover sheet, sections 1 to 5, and section 6
// (the dangerous goods with the legend) with sections 7 and 8. Each is filled from a report held in
// memory and prepared by its fill routine; the preview and the print take them in this order.
#pragma once

#include "checks/zonstore.h"
#include "platform/report/quickrep.h"

#include <vector>

namespace platform {
class TTable;
}

namespace checks {

// Captions from LANG section "zon" in the language given.
class TqrZONBase : public platform::TQuickRep {
    Q_OBJECT
public:
    TqrZONBase(const QString& name, platform::TTable& lang, const TZONReport& report, QObject* owner);
    virtual void SetLanguage(const QString& language);
    // Fills the values of the report and prepares it.
    virtual void Fill() = 0;

protected:
    QString text(const QString& key) const;

    platform::TTable& m_lang;
    const TZONReport& m_report;
    QString m_language = QStringLiteral("CZ");
};

class TqrZON1 : public TqrZONBase {
    Q_OBJECT
public:
    TqrZON1(platform::TTable& lang, const TZONReport& report, QObject* owner = nullptr);
    void Fill() override;

private:
    std::vector<std::pair<platform::TQRLabel*, QString>> m_values;
};

class TqrZON2 : public TqrZONBase {
    Q_OBJECT
public:
    TqrZON2(platform::TTable& lang, const TZONReport& report, QObject* owner = nullptr);
    void SetLanguage(const QString& language) override;
    void Fill() override;

private:
    void buildKind(platform::TQRBand* band);
    void buildDateAndPlace(platform::TQRBand* band);
    void buildConditions(platform::TQRBand* band);
    void buildDescription(platform::TQRBand* band);

    platform::TQRLabel *m_rail = nullptr, *m_road = nullptr, *m_wagon = nullptr, *m_plate = nullptr;
    platform::TQRLabel *m_year = nullptr, *m_month = nullptr, *m_day = nullptr, *m_hour = nullptr;
    std::vector<platform::TQRLabel*> m_railPlaces, m_roadPlaces, m_topography, m_weather, m_description;
    platform::TQRLabel *m_railPlace = nullptr, *m_line = nullptr, *m_km = nullptr, *m_roadPlace = nullptr;
    platform::TQRLabel *m_railPlaceCaption = nullptr, *m_lineCaption = nullptr, *m_kmCaption = nullptr,
                       *m_roadPlaceCaption = nullptr;
    platform::TQRLabel* m_temperature = nullptr;
    platform::TQRMemo* m_otherDescription = nullptr;
};

class TqrZON3 : public TqrZONBase {
    Q_OBJECT
public:
    TqrZON3(platform::TTable& lang, const TZONReport& report, QObject* owner = nullptr);
    ~TqrZON3() override;
    void SetLanguage(const QString& language) override;
    void Fill() override;

private:
    class TItems;
    void buildTitle();
    void buildItems();
    void buildLegend();
    void buildCause();
    void buildConsequences();

    std::unique_ptr<TItems> m_items;
    platform::TQRLabel* m_containmentNote = nullptr;
    std::vector<platform::TQRLabel*> m_causes, m_loss, m_damage, m_authorities;
    platform::TQRLabel *m_dead = nullptr, *m_hurt = nullptr, *m_deadCaption = nullptr, *m_hurtCaption = nullptr,
                       *m_evacuation = nullptr, *m_closure = nullptr;
    platform::TQRMemo* m_otherCause = nullptr;
};

}  // namespace checks
