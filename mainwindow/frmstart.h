// The splash window: the regime's picture and the regulation year, closed by its own timer.
#pragma once

#include "platform/form.h"

class QLabel;
class QTimer;

namespace mainwindow {

class TfrmStart : public platform::TForm {
    Q_OBJECT
public:
    explicit TfrmStart(QWidget* parent = nullptr);

    QLabel* imgAdr = nullptr;
    QLabel* imgRid = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QTimer* Timer1 = nullptr;

private:
    void FormCreate();
};

}  // namespace mainwindow
