// Copy, Export and Quit: the report handed out, once a calculation stands behind it.

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "Unit1.h"
#include "report/Export.h"
#include "report/RapportTexte.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

QString TFormDeltaLoop::GenererRapportTexte() const {
  return Noyau::GenererRapportTexte(FEtat, ComboBoxCable->currentText(),
                                    ComboBoxPolarisation->currentText(), FSeparateurDecimal);
}

bool TFormDeltaLoop::RefuserSansCalcul() {
  if (FEtat.FCalculValide) {
    return false;
  }
  FDialogues->Message(TIconeMessage::Avertissement, u"Information"_s,
                      u"Effectuez d'abord un calcul !"_s);
  return true;
}

void TFormDeltaLoop::OnBtnCopierClick(QObject* /*Sender*/) {
  if (RefuserSansCalcul()) {
    return;
  }
  QGuiApplication::clipboard()->setText(GenererRapportTexte());
  DefinirPanneauStatut(2, u" ✓ Copié dans le presse-papiers"_s);
  FDialogues->Message(TIconeMessage::Information, u"Copié !"_s,
                      u"Les résultats ont été copiés dans le presse-papiers.\r\n"
                      u"Collez avec Ctrl+V dans un éditeur de texte."_s);
}

void TFormDeltaLoop::OnBtnExporterClick(QObject* /*Sender*/) {
  if (RefuserSansCalcul()) {
    return;
  }
  const auto chemin = FDialogues->DemanderCheminSauvegarde({
      u"Exporter les résultats"_s,
      {u"Fichier texte (*.txt)"_s, u"Tous les fichiers (*.*)"_s},
      u"txt"_s,
      NomFichierPropose(FEtat.FFrequence),
  });
  if (!chemin) {
    return;
  }
  const QString cheminAffiche = QDir::toNativeSeparators(*chemin);
  if (const auto erreur = EcrireFichier(*chemin, GenererRapportTexte().toUtf8())) {
    FDialogues->Message(TIconeMessage::Erreur, u"Erreur"_s,
                        MessageEchecEcriture(cheminAffiche, *erreur));
    return;
  }
  DefinirPanneauStatut(2, u" ✓ Exporté: "_s + QFileInfo(*chemin).fileName());
  FDialogues->Message(TIconeMessage::Information, u"Export réussi"_s,
                      u"Fichier sauvegardé :\r\n"_s + cheminAffiche);
}

void TFormDeltaLoop::OnBtnQuitterClick(QObject* /*Sender*/) {
  close();
}
