// Objects handed to another thread or window through a posted or sent
// message. A message's wParam or lParam may come from any program, so a
// receiver never reads a pointer it was not handed: the sender gives the
// object before the post, the receiver takes it, and only a pointer that was
// given with the same kind and not yet taken is answered true. A sender
// whose post fails takes its object back and frees it.
#pragma once

// One value per family of handed-over objects, so that a pointer given as one
// kind is never taken as another.
enum class HandoverKind : unsigned {
    Packet,        // the ZflOrigin of a received message (ZflGivePacket)
    PacketMessage, // its ZflMessage
    StatusText,    // a heap text for the wait dialog
    SkinPath,      // a heap path for the wait dialog's skin command
    NoticeJob,     // a notice-download job reporting back to the frame
    ChatText,      // a heap text for the chat pane
    UrlCommand,    // a URL command posted to a web control's owner
    BrowserJob,    // a browser start reporting back
    WebPage,       // a page a web view fetched on its worker thread
    TableEntered,  // a heap address posted with the table-entered message
    PlayerInfo,    // the frame's copy of the hall's player details, sent to itself
    AdvertUrl,     // a heap address the advert pane posts itself
    Other,
};

// Registers p as handed over; a null p is not registered.
void ZflHandoverGive(HandoverKind kind, const void* p);
// TRUE and forgotten when p was given as this kind and not yet taken;
// FALSE for anything else (null, forged, freed, already taken, other kind).
bool ZflHandoverTake(HandoverKind kind, const void* p);
// TRUE while p is given as this kind (nothing changes).
bool ZflHandoverHolds(HandoverKind kind, const void* p);
// How many objects of the kind are given and not yet taken.
int ZflHandoverCount(HandoverKind kind);
