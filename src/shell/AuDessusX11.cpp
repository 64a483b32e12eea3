/*
 * Talks to the X server over Qt's own xcb connection, looking atoms up by name on every call. An
 * unmapped window's _NET_WM_STATE property is rewritten in place, while a mapped window's change
 * goes as a client message to the root window. With no X connection or no native window, both
 * setters do nothing and iconiqueX11 answers true.
 */
#include "shell/AuDessusX11.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace {

// The application may be a QCoreApplication (no window system) or have none at all: qGuiApp
// would cast it to a QGuiApplication unchecked.
xcb_connection_t* connexionX()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atome(xcb_connection_t* c, const char* nom)
{
    // With only_if_exists at 0, the server creates the atom if it is new. A failed request gives a
    // null reply, and so XCB_ATOM_NONE, which the setters check; the reply is freed here, null
    // included.
    auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(nom)), nom), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The states the window will be mapped with, ABOVE added or taken out; the others kept.
void ecrireEtat(xcb_connection_t* c, xcb_window_t fenetre, xcb_atom_t etat, xcb_atom_t dessus, bool auDessus)
{
    std::vector<xcb_atom_t> etats;
    // The long length counts 32-bit units, so up to 1024 atoms are read. The value length below is
    // in bytes, hence the division by four.
    auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, fenetre, etat, XCB_ATOM_ATOM, 0, 1024), nullptr);
    // A missing property, or one of another type or format, counts as no states.
    if (r && r->format == 32 && r->type == XCB_ATOM_ATOM) {
        const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
            if (a[i] != dessus)
                etats.push_back(a[i]);
    }
    std::free(r);
    // ABOVE was skipped while copying, so it is never listed twice.
    if (auDessus)
        etats.push_back(dessus);
    // An empty list deletes the property instead of writing zero atoms.
    if (etats.empty())
        xcb_delete_property(c, fenetre, etat);
    else
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, fenetre, etat, XCB_ATOM_ATOM, 32, uint32_t(etats.size()),
                            etats.data());
}

// A managed window's state belongs to the window manager: asked by a message to the root.
// action: 0 remove, 1 add; one or two states.
void envoyerEtat(xcb_connection_t* c, xcb_window_t fenetre, xcb_atom_t etat, uint32_t action, xcb_atom_t premier,
                 xcb_atom_t second)
{
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = fenetre;
    m.type = etat;
    m.data.data32[0] = action;
    m.data.data32[1] = premier;
    m.data.data32[2] = second;
    m.data.data32[3] = 1;  // asked by an application
    // The message goes to the first screen's root window with the substructure masks, so the
    // window manager receives it, not the target window.
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, racine, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}

}  // namespace

bool surX11()
{
    return connexionX() != nullptr;
}

void definirAuDessusX11(QWidget& w, bool auDessus, bool affichee)
{
    xcb_connection_t* c = connexionX();
    QWindow* fenetreQt = w.windowHandle();
    if (!c || !fenetreQt)
        return;
    const xcb_window_t fenetre = xcb_window_t(fenetreQt->winId());
    const xcb_atom_t etat = atome(c, "_NET_WM_STATE");
    const xcb_atom_t dessus = atome(c, "_NET_WM_STATE_ABOVE");
    if (!fenetre || etat == XCB_ATOM_NONE || dessus == XCB_ATOM_NONE)
        return;
    if (!affichee) {
        // The window manager reads it when the window is mapped.
        ecrireEtat(c, fenetre, etat, dessus, auDessus);
        xcb_flush(c);
        return;
    }
    // Action 1 adds ABOVE and 0 removes it; the second slot stays empty.
    envoyerEtat(c, fenetre, etat, auDessus ? 1 : 0, dessus, XCB_ATOM_NONE);
}

void demanderEtatsX11(QWidget& w, bool auDessus, bool pleinEcran)
{
    xcb_connection_t* c = connexionX();
    QWindow* fenetreQt = w.windowHandle();
    // Nothing to add means no message: this call only ever adds states.
    if (!c || !fenetreQt || !(auDessus || pleinEcran))
        return;
    const xcb_window_t fenetre = xcb_window_t(fenetreQt->winId());
    const xcb_atom_t etat = atome(c, "_NET_WM_STATE");
    const xcb_atom_t dessus = auDessus ? atome(c, "_NET_WM_STATE_ABOVE") : xcb_atom_t(XCB_ATOM_NONE);
    const xcb_atom_t plein = pleinEcran ? atome(c, "_NET_WM_STATE_FULLSCREEN") : xcb_atom_t(XCB_ATOM_NONE);
    if (!fenetre || etat == XCB_ATOM_NONE)
        return;
    // Requested atoms are packed to the front: full screen alone goes first, and with both, ABOVE
    // goes first and FULLSCREEN second.
    envoyerEtat(c, fenetre, etat, 1, dessus != XCB_ATOM_NONE ? dessus : plein,
                dessus != XCB_ATOM_NONE ? plein : xcb_atom_t(XCB_ATOM_NONE));
}

bool iconiqueX11(const QWidget& w)
{
    xcb_connection_t* c = connexionX();
    const QWindow* fenetreQt = w.windowHandle();
    if (!c || !fenetreQt)
        return true;
    const xcb_atom_t etat = atome(c, "WM_STATE");
    // WM_STATE's property type is WM_STATE itself. One 32-bit unit, the state field, is read, and
    // no reply or a shorter value means not iconic.
    auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, xcb_window_t(fenetreQt->winId()), etat, etat, 0, 1),
                                     nullptr);
    constexpr uint32_t kIconique = 3;  // IconicState
    const bool iconique = r && xcb_get_property_value_length(r) >= 4
                          && *static_cast<const uint32_t*>(xcb_get_property_value(r)) == kIconique;
    std::free(r);
    return iconique;
}
