#pragma once

namespace tavrel {

// Makes assistive technology read every list box by its caption (its accessible name or the
// label it is the buddy of) and its chosen item as its value. Qt on Linux otherwise names a
// combo box by its current item, so a screen reader or a script cannot tell 月 from 日 and loses
// the box whenever the choice changes. Called once, after the application object exists.
void InstallAccessibleControls();

}  // namespace tavrel
