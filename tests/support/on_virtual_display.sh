#!/bin/sh
# Run by xvfb-run for the window and end-to-end tests: names the display that
# xvfb-run started for them, the only one they agree to use.
if [ -z "$DISPLAY" ]; then
  echo "on_virtual_display.sh: xvfb-run gave no DISPLAY" >&2
  exit 1
fi
TEST_VIRTUAL_DISPLAY=$DISPLAY
export TEST_VIRTUAL_DISPLAY
exec "$@"
