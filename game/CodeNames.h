// The code names that stand for other players in anonymous rooms: twenty
// entries of 32 bytes, each "代号:" and a name (the seat plates pick them).
#pragma once

const int kCodeNameCount = 20;
const int kCodeNameSize = 32;

// Fills the table, each entry zero-terminated and zero-filled.
void FillCodenames(char aNames[kCodeNameCount][kCodeNameSize]);
