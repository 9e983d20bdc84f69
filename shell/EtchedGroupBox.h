#pragma once

#include <QGroupBox>

namespace kelvane::shell {

// A group box drawn as a classic dialog draws it, whatever the style: an etched
// frame whose top line runs through the middle of the title. Styles that set
// the title above the frame shrink the frame onto the controls laid out in it.
class EtchedGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the frame is drawn, in the box's own coordinates.
    QRect etchedFrame() const;
};

}  // namespace kelvane::shell
