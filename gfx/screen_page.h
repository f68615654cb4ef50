// The frozen screen that modal screens draw on.
#pragma once

// When a modal screen opens: a new 320x200 page that is a view onto the middle
// of the shown page (drawing on it draws on the picture that was on screen);
// free it with page_free. -1 (logged) when it cannot be made.
int copy_screen_page();
