// The injection map's data panel: for every injection-time band the correction the map would
// add, how many vacuum bins and samples back it, and whether it was only taken over from a
// neighbour band; above them whether the map as a whole holds enough data. A thin map shows as
// such before the corrections are written.
#pragma once

#include <QFont>
#include <QWidget>
#include <memory>

#include "pages/mapconfidencetexts.h"
#include "widgets/screeninfo.h"

struct mapConfidence_t;

class CMapConfidenceView : public QWidget {
    Q_OBJECT

  public:
    explicit CMapConfidenceView(QWidget* parent = nullptr,
                                const CScreenInfo& screen = CScreenInfo::instance());
    ~CMapConfidenceView() override;

    void setConfidence(const mapConfidence_t& confidence, int petrolValues, int lpgValues);
    const mapConfidence_t& confidence() const { return *m_confidence; }
    // The headline as shown: thin, enough, or no data at all.
    QString headline() const;
    // The row of a band as shown: time range, correction, bins, samples.
    QStringList row(int slot) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text(CMapConfidenceTexts::textId_t id) const;

    const CScreenInfo m_screen;
    CMapConfidenceTexts m_texts;
    std::unique_ptr<mapConfidence_t> m_confidence;
    int m_petrolValues = 0;
    int m_lpgValues = 0;
    QFont m_font;
};
