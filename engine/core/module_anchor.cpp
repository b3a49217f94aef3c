// Gives every engine module at least one source while it is being filled in.
