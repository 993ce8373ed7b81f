#pragma once

#include <optional>

#include <QString>
#include <QStringList>

enum class TIconeMessage { Erreur, Avertissement, Information };

struct TDemandeSauvegarde {
  QString titre;
  QStringList filtres;
  QString suffixeParDefaut;
  QString nomPropose;
  QString dossier{};  // where the dialog opens; empty: where the system chooses
};

struct TDemandeOuverture {
  QString titre;
  QStringList filtres;
  QString dossier;  // where the dialog opens
};

// Every modal dialog of the window goes through here, so tests can answer them.
class IServiceDialogues {
 public:
  virtual ~IServiceDialogues() = default;
  // Lines are joined by CR LF. Returns once the user has closed the box.
  virtual void Message(TIconeMessage icone, const QString& titre, const QString& texte) = 0;
  // The full path the user confirmed, or nothing when the dialog was cancelled.
  virtual std::optional<QString> DemanderCheminSauvegarde(const TDemandeSauvegarde& demande) = 0;
  // An existing file the user chose, or nothing.
  virtual std::optional<QString> DemanderCheminOuverture(const TDemandeOuverture& demande) = 0;
};
