# platform_window: filled in with the window classes.
