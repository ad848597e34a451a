// The names of the palettes, in their binding order: the named colours (LightGreen before
// LightGray) of Brushes and Pens, and the system colours in the orders of SystemColors,
// SystemBrushes and SystemPens.
#pragma once

// Keeps lists of names as X-macros: the caller passes the name of a one-argument macro as X, and
// the list applies it to each name in turn. One list can so produce a whole family of functions,
// as palettes.cpp does for its getters. A name is pasted into an identifier and also turned into a
// string there, so its spelling decides both the function defined and the colour looked up, and a
// name listed twice would define one function twice. Every line but a list's last must end in a
// backslash, with nothing after it.
#define LIMNAR_NAMED_COLORS(X) \
    X(Transparent) X(AliceBlue) X(AntiqueWhite) X(Aqua) X(Aquamarine) X(Azure) \
    X(Beige) X(Bisque) X(Black) X(BlanchedAlmond) X(Blue) X(BlueViolet) \
    X(Brown) X(BurlyWood) X(CadetBlue) X(Chartreuse) X(Chocolate) X(Coral) \
    X(CornflowerBlue) X(Cornsilk) X(Crimson) X(Cyan) X(DarkBlue) X(DarkCyan) \
    X(DarkGoldenrod) X(DarkGray) X(DarkGreen) X(DarkKhaki) X(DarkMagenta) X(DarkOliveGreen) \
    X(DarkOrange) X(DarkOrchid) X(DarkRed) X(DarkSalmon) X(DarkSeaGreen) X(DarkSlateBlue) \
    X(DarkSlateGray) X(DarkTurquoise) X(DarkViolet) X(DeepPink) X(DeepSkyBlue) X(DimGray) \
    X(DodgerBlue) X(Firebrick) X(FloralWhite) X(ForestGreen) X(Fuchsia) X(Gainsboro) \
    X(GhostWhite) X(Gold) X(Goldenrod) X(Gray) X(Green) X(GreenYellow) \
    X(Honeydew) X(HotPink) X(IndianRed) X(Indigo) X(Ivory) X(Khaki) \
    X(Lavender) X(LavenderBlush) X(LawnGreen) X(LemonChiffon) X(LightBlue) X(LightCoral) \
    X(LightCyan) X(LightGoldenrodYellow) X(LightGreen) X(LightGray) X(LightPink) X(LightSalmon) \
    X(LightSeaGreen) X(LightSkyBlue) X(LightSlateGray) X(LightSteelBlue) X(LightYellow) X(Lime) \
    X(LimeGreen) X(Linen) X(Magenta) X(Maroon) X(MediumAquamarine) X(MediumBlue) \
    X(MediumOrchid) X(MediumPurple) X(MediumSeaGreen) X(MediumSlateBlue) X(MediumSpringGreen) X(MediumTurquoise) \
    X(MediumVioletRed) X(MidnightBlue) X(MintCream) X(MistyRose) X(Moccasin) X(NavajoWhite) \
    X(Navy) X(OldLace) X(Olive) X(OliveDrab) X(Orange) X(OrangeRed) \
    X(Orchid) X(PaleGoldenrod) X(PaleGreen) X(PaleTurquoise) X(PaleVioletRed) X(PapayaWhip) \
    X(PeachPuff) X(Peru) X(Pink) X(Plum) X(PowderBlue) X(Purple) \
    X(Red) X(RosyBrown) X(RoyalBlue) X(SaddleBrown) X(Salmon) X(SandyBrown) \
    X(SeaGreen) X(SeaShell) X(Sienna) X(Silver) X(SkyBlue) X(SlateBlue) \
    X(SlateGray) X(Snow) X(SpringGreen) X(SteelBlue) X(Tan) X(Teal) \
    X(Thistle) X(Tomato) X(Turquoise) X(Violet) X(Wheat) X(White) \
    X(WhiteSmoke) X(Yellow) X(YellowGreen)

// Holds the same 33 names as the brush and pen lists below; only the order differs. Here the
// Control shades run dark before light (ControlDark, ControlDarkDark, ControlLight,
// ControlLightLight) and ControlText follows them. A name added here has to be added to the other
// two lists by hand.
#define LIMNAR_SYSTEM_COLORS(X) \
    X(ActiveBorder) X(ActiveCaption) X(ActiveCaptionText) X(AppWorkspace) X(ButtonFace) X(ButtonHighlight) \
    X(ButtonShadow) X(Control) X(ControlDark) X(ControlDarkDark) X(ControlLight) X(ControlLightLight) \
    X(ControlText) X(Desktop) X(GradientActiveCaption) X(GradientInactiveCaption) X(GrayText) X(Highlight) \
    X(HighlightText) X(HotTrack) X(InactiveBorder) X(InactiveCaption) X(InactiveCaptionText) X(Info) \
    X(InfoText) X(Menu) X(MenuBar) X(MenuHighlight) X(MenuText) X(ScrollBar) \
    X(Window) X(WindowFrame) X(WindowText)

// Differs from the colour order in two places: the light Control shades come before the dark ones,
// starting with ControlLightLight, and InactiveCaption precedes InactiveBorder. Sorting it to
// match the list above would lose the binding order.
#define LIMNAR_SYSTEM_BRUSHES(X) \
    X(ActiveBorder) X(ActiveCaption) X(ActiveCaptionText) X(AppWorkspace) X(ButtonFace) X(ButtonHighlight) \
    X(ButtonShadow) X(Control) X(ControlLightLight) X(ControlLight) X(ControlDark) X(ControlDarkDark) \
    X(ControlText) X(Desktop) X(GradientActiveCaption) X(GradientInactiveCaption) X(GrayText) X(Highlight) \
    X(HighlightText) X(HotTrack) X(InactiveCaption) X(InactiveBorder) X(InactiveCaptionText) X(Info) \
    X(InfoText) X(Menu) X(MenuBar) X(MenuHighlight) X(MenuText) X(ScrollBar) \
    X(Window) X(WindowFrame) X(WindowText)

// Differs from the colour order in one place: ControlText comes directly after Control, ahead of
// the four shades. InactiveBorder precedes InactiveCaption, as in the colours and unlike the
// brushes.
#define LIMNAR_SYSTEM_PENS(X) \
    X(ActiveBorder) X(ActiveCaption) X(ActiveCaptionText) X(AppWorkspace) X(ButtonFace) X(ButtonHighlight) \
    X(ButtonShadow) X(Control) X(ControlText) X(ControlDark) X(ControlDarkDark) X(ControlLight) \
    X(ControlLightLight) X(Desktop) X(GradientActiveCaption) X(GradientInactiveCaption) X(GrayText) X(Highlight) \
    X(HighlightText) X(HotTrack) X(InactiveBorder) X(InactiveCaption) X(InactiveCaptionText) X(Info) \
    X(InfoText) X(Menu) X(MenuBar) X(MenuHighlight) X(MenuText) X(ScrollBar) \
    X(Window) X(WindowFrame) X(WindowText)
