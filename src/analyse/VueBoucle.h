#pragma once

#include <optional>

#include <QChar>
#include <QRectF>
#include <QWidget>

#include "forme/Triangle.h"
#include "ligne/Adaptation.h"
#include "projet/Projet.h"

class QPainter;

// A beam seen from above: the two loops' widths d apart, and which way it fires.
struct TVueDessus {
  double largeurAlimenteeM, largeurArriereM;
  double espacementM;
  QString arriere;  // « réflecteur », « stub » : what the loop behind is
};

// The loop to cut, seen from the side as it hangs: what a builder takes into the garden.
struct TVueBoucle {
  Forme::TTriangle triangle;
  Forme::TAlimentation alimentation;
  bool sol;         // a ground line, and the heights over it
  double sectionM;  // the matching section's length to cut, none for a transformer
  QString section;  // the match chosen, in a few words
  QString titre;    // what the loop drawn is: trimmed, or advised from a measurement
  std::optional<TVueDessus> dessus;  // a beam's
};

// The design's loop, with the match chosen hanging from it.
TVueBoucle VueBoucle(const Projet::TProjet& projet, QChar ds);

// Drawn to scale in `cadre`: the ground, the lowest and highest points with their heights, the
// three sides' lengths, the feed point with its distance along the wire from the nearest corner,
// and the section hanging from it; a beam's view from above beside it.
void DessinerVueBoucle(QPainter& peintre, const QRectF& cadre, const TVueBoucle& vue, QChar ds);

// Paints the view it is given, or nothing.
class TBoiteVueBoucle : public QWidget {
 public:
  TBoiteVueBoucle(QChar ds, QWidget* parent = nullptr);
  void Montrer(std::optional<TVueBoucle> vue);
  const std::optional<TVueBoucle>& Vue() const { return FVue; }

 protected:
  void paintEvent(QPaintEvent* evenement) override;

 private:
  QChar FSeparateurDecimal;
  std::optional<TVueBoucle> FVue;
};
