#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include <QRegularExpression>
#include <QStringList>

#include "nec/ExecuteurNec.h"

// Stands for nec2c: keeps every deck it is given and answers only when the test says, with what
// a loop whose resonance sits 2 % above F for the formula's perimeter would give; two loops fire
// toward +y, their strongest rear lobes off the axis.
class TLanceurFactice : public Nec::TLanceurNec {
 public:
  struct TDemande {
    int numero;
    QString deck;
  };

  void Lancer(int numero, const QString& deck) override { demandes.push_back({numero, deck}); }
  void Annuler(int) override { ++annulations; }

  // Answers run `numero` as nec2c would, or with `erreur`.
  // An answer may bring new runs, so the list may grow while it is answered: by index.
  void Repondre(int numero) {
    for (size_t i = 0; i < demandes.size(); ++i) {
      if (demandes[i].numero == numero) {
        const Nec::TSortieNec sortie = Sortie(demandes[i].deck);
        emit Termine(numero, sortie);
        return;
      }
    }
  }
  void Echouer(int numero, const Nec::TErreurNec& erreur) { emit Termine(numero, erreur); }

  // Answers every run asked for since `depuis`, and those the answers bring, until none is left.
  void RepondreTout(size_t depuis = 0) {
    for (size_t i = depuis; i < demandes.size(); ++i) {
      Repondre(demandes[i].numero);
    }
  }

  static Nec::TSortieNec Sortie(const QString& deck) {
    const auto nombres = [](const QString& ligne) {
      QList<double> n;
      for (const QString& champ : ligne.split(u' ', Qt::SkipEmptyParts).mid(1)) {
        n << champ.toDouble();
      }
      return n;
    };
    const auto entete =
        QRegularExpression(QStringLiteral("delta loop ([0-9.]+) MHz, perimetre ([0-9.]+) m"))
            .match(deck);
    const double f0 = entete.captured(1).toDouble();
    const double resonance = f0 * 1.02 * (312.3954 / f0) / entete.captured(2).toDouble();
    Nec::TSortieNec sortie;
    const bool faisceau = deck.contains(QStringLiteral(" derriere (y = -"));
    int frequences = 1;  // a pattern is given at each frequency of the run before it
    for (const QString& ligne : deck.split(u'\n')) {
      const QList<double> n = nombres(ligne);
      if (ligne.startsWith(u"FR ")) {
        frequences = int(n[1]);
        for (int i = 0; i < frequences; ++i) {
          const double f = n[4] + i * n[5];
          sortie.impedances.push_back({f, {115, 600 * (f / resonance - 1)}});
        }
      } else if (ligne.startsWith(u"RP ")) {
        for (int k = 0; k < frequences; ++k) {
          AjouterDiagramme(sortie, n, faisceau);
        }
      }
    }
    return sortie;
  }

  // A broadside lobe on each side of the loop, the same both ways; a beam's back cut deepest
  // straight behind, so that its front-to-back and its worst rear differ.
  static void AjouterDiagramme(Nec::TSortieNec& sortie, const QList<double>& n, bool faisceau) {
    for (int j = 0; j < int(n[2]); ++j) {
      for (int i = 0; i < int(n[1]); ++i) {
        const double theta = n[4] + i * n[6];
        const double phi = n[5] + j * n[7];
        const double s = std::sin(theta * std::numbers::pi / 180);
        const double c = std::sin(phi * std::numbers::pi / 180);
        const double a =
            faisceau ? (1 + c) / 2 + 0.1 * std::abs(std::cos(phi * std::numbers::pi / 180)) : 1;
        sortie.diagramme.push_back(
            {theta, phi,
             2.8 + 10 * std::log10(std::max(1e-3, s * s * (0.5 + 0.5 * c * c) * a * a))});
      }
    }
  }

  std::vector<TDemande> demandes;
  int annulations = 0;
};
