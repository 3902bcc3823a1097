#pragma once

class QWidget;

// What a screen reader says for each control of a room form, and the page's own focus rules: the page scrolls to
// the control the focus comes to and takes no focus itself.
void nameRoomControls(QWidget *room);
