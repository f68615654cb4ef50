// The modal "Quit Playing?" prompt.
#pragma once

// Opened by the menus' quit item: the leader walks left to yes or right to no;
// yes sets quit_flag to 1 and fades out, no or cancel leave quit_flag 0.
void quit_prompt();
// One frame's decision of the prompt, from the walking offset (negative: the
// yes side): 1 yes, 0 no, -1 stay. Exposed for tests.
int quit_prompt_choice(int offset, bool cancel_pressed, bool use_pressed);
