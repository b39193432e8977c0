# shellcheck shell=bash
# What the program's windows are called, as regular expressions for the
# tests that find them by title, on X11 and on Wayland.

LANGUAGE_WINDOW='^°Travimex°$'
BOX='^orvalen$'   # the application title, from the program's file name
ENGLISH='^Orvalen\. Ver\. 1\.0$'
BULGARIAN='^Orvalen\. Версия 1\.0$'
ABOUT_EN='^About$'
ABOUT_BG='^°Travimex°$'
