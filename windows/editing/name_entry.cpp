#include "windows/editing/name_entry.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <utility>

#include "catalogue/names.h"

namespace rgm {
namespace {

// Refuses every text that holds a forbidden character, and remembers that it
// did. The line edit takes back an edit of the user that its validator
// refuses; a text that the program sets is kept (and the field then emits
// textChanged).
class NameValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    if (!HasForbiddenNameCharacter(input.toStdString())) return Acceptable;
    refused_ = true;
    return Invalid;
  }
  bool TakeRefusal() { return std::exchange(refused_, false); }
  void Forget() { refused_ = false; }

 private:
  mutable bool refused_ = false;
};

class NameGuard final : public QObject {
 public:
  NameGuard(QLineEdit& field, std::function<void()> refused)
      : QObject(&field), validator_(new NameValidator(this)), refused_(std::move(refused)) {
    field.setValidator(validator_);
    connect(&field, &QLineEdit::inputRejected, this, [this] {
      // A refusal by the validator; an input that only went past the maximum
      // length is refused silently.
      if (!validator_->TakeRefusal()) return;
      pending_ = true;
      QMetaObject::invokeMethod(this, &NameGuard::Tell, Qt::QueuedConnection);
    });
    // A text set by the program after all: nothing was refused.
    connect(&field, &QLineEdit::textChanged, this, [this] {
      pending_ = false;
      validator_->Forget();
    });
  }

 private:
  void Tell() {
    if (!std::exchange(pending_, false)) return;
    if (refused_) refused_();
  }

  NameValidator* validator_;
  std::function<void()> refused_;
  bool pending_ = false;
};

}  // namespace

void InstallNameEntry(QLineEdit& field, std::function<void()> refused) {
  new NameGuard(field, std::move(refused));
}

MessageRequest ForbiddenNameCharacterMessage(bool atConfirm) {
  const QString first = QStringLiteral(
      "Un Nom ne peut pas contenir de Tabulation, de Retour à la Ligne ni d'autre Caractère "
      "de Contrôle...!");
  const QString second =
      atConfirm ? QStringLiteral("Corrigez ce Nom, rien n'a été Enregistré...")
                : QStringLiteral("Ce que vous avez Collé ou Saisi n'a pas été Pris en Compte...");
  return {QStringLiteral("Caractère Interdit..."), JoinLines({first, second}),
          MessageIcon::kWarning, MessageButtons::kOk, true};
}

}  // namespace rgm
