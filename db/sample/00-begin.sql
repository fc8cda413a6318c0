-- What the sample's scripts have at hand. The last script drops both functions.

-- The number of patients: 1,000 in the small sample, 100,000 in the large one.
create function sample_size returns integer deterministic as
begin
    return rdb$get_context('USER_SESSION', 'SAMPLE_SIZE');
end;

-- A number from 0 to n - 1 that looks random and is always the same for the same key and salt.
create function sample_random (seed bigint, salt integer, n integer) returns integer as
    declare x bigint;
begin
    x = mod(mod(abs(seed), 2147483647) * 1103515245 + abs(salt) * 982451653 + 12345, 2147483647);
    x = mod(bin_xor(x, bin_shr(x, 15)) * 1597334677, 2147483647);
    x = mod(bin_xor(x, bin_shr(x, 13)) * 741103597, 2147483647);
    return mod(bin_xor(x, bin_shr(x, 16)), n);
end;
