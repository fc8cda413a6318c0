drop function sample_random;
drop function sample_size;
