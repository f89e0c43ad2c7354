# platform_base: filled in with strings, arrays and time.
