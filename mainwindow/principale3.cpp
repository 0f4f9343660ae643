#include "mainwindow/principale3.h"

namespace rgm {

Principale3::Principale3(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  form_.Build(this);
}

Principale3::~Principale3() = default;

}  // namespace rgm
