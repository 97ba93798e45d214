#pragma once
// The queue screen's look-menu tables: its nine buttons form one group for
// "Apply This Button's Settings To All Similar Buttons" (text, picture and
// page buttons alike), and the "Song(s) Remaining In Queue" caption and the
// count each have a label menu whose colours and font also reach their
// shadow twin.
#include "player/looks/ButtonLookMenu.h"
#include "player/looks/LabelLookMenu.h"

const looks::ButtonMenuTable& QueueButtonLooks();
// "SongsRemainingLabel" (Label1) and "SongsRemainingCount" (lblSongCount).
const looks::LabelMenuTable& QueueSongsRemainingLabelLooks();
const looks::LabelMenuTable& QueueSongsRemainingCountLooks();
