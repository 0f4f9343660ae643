#include "mainwindow/principale3.h"

#include "catalogue/record_format.h"
#include "mainwindow/list_interaction.h"
#include "mainwindow/rubrics.h"
#include "platform/platform.h"

namespace rgm {

Principale3::Principale3(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  form_.Build(this);
  rubrics_ = new Rubrics(form_, state_, catalogue_, DataFolder(), this);
  listInteraction_ = new ListInteraction(form_, state_, this);
}

std::filesystem::path Principale3::DataFolder() const {
  return std::filesystem::path(Services().system->ProgramFolder().toStdU16String()) /
         kDataFolderName;
}

Principale3::~Principale3() = default;

}  // namespace rgm
